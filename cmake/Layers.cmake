# SPDX-FileCopyrightText: 2026 Qorvin
# SPDX-License-Identifier: GPL-3.0-or-later

# zorvane_headers(<target> <folder> [AS <name>])
# Lets <target>, and whoever links it, include the headers of <folder> by their path from the top:
# "stage/stage.h". The include path is a folder in the build tree that holds one link, named
# <folder>, to the source folder, so a library reaches only the folders of the libraries it links:
# a header of a layer it does not link is not found and the build fails. A folder deeper down
# ("tools/glyph_reader") is reached by its whole path the same way, unless AS names it otherwise:
# zorvane_headers(zorvane_fakes tests/fakes AS fakes) lets the tests include "fakes/manual_clock.h".
function(zorvane_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "AS" "")
  set(name "${folder}")
  if(arg_AS)
    set(name "${arg_AS}")
  endif()
  set(root "${PROJECT_BINARY_DIR}/include/${folder}")
  set(link "${root}/${name}")
  get_filename_component(parent "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(IS_DIRECTORY "${PROJECT_SOURCE_DIR}/${folder}/internal")
    # A folder with private headers: its public ones are linked one by one, so internal/ is not reached
    # through this folder; the target itself reaches it (zorvane_internal_headers, privately).
    if(IS_SYMLINK "${link}")
      file(REMOVE "${link}")
    endif()
    file(MAKE_DIRECTORY "${link}")
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/${folder}" "${PROJECT_SOURCE_DIR}/${folder}/*.h")
    foreach(header IN LISTS headers)
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}/${header}" "${link}/${header}" SYMBOLIC)
    endforeach()
    zorvane_internal_headers(${target} ${folder})
  else()
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${link}" SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# zorvane_internal_headers(<target> <folder>)
# Lets <target> alone include the private headers of <folder>, those in its internal/:
# "platform/sound/internal/peak_limiter.h". The folder's own library gets them from zorvane_headers; a
# test of the folder asks for them with this. Whoever links <target> does not reach them.
function(zorvane_internal_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/include-internal/${folder}")
  file(MAKE_DIRECTORY "${root}/${folder}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}/internal" "${root}/${folder}/internal" SYMBOLIC)
  target_include_directories(${target} PRIVATE "${root}")
endfunction()
