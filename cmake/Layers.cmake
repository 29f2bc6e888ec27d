# zorvane_headers(<target> <folder>)
# Lets <target>, and whoever links it, include the headers of <folder> by their path from the top:
# "stage/stage.h". The include path is a folder in the build tree that holds one link, named
# <folder>, to the source folder, so a library reaches only the folders of the libraries it links:
# a header of a layer it does not link is not found and the build fails. A folder deeper down
# ("tests/e2e/glyph_reader") is reached by its whole path the same way.
function(zorvane_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/include/${folder}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()
