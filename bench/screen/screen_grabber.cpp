// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_grabber.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include "probe_failure.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace screen_probe {

struct Grabber::SharedImage {
    XImage* image = nullptr;
    XShmSegmentInfo info {};
};

Grabber::Grabber(Display* display, int width, int height, Drawable source)
    : m_display(display)
    , m_source(source != 0 ? source : DefaultRootWindow(display))
    , m_shared(std::make_unique<SharedImage>())
{
    if (!XShmQueryExtension(display))
        die("the X server has no MIT-SHM");
    const int screen = DefaultScreen(display);
    XShmSegmentInfo& info = m_shared->info;
    XImage*& image = m_shared->image;
    image = XShmCreateImage(
        display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap, nullptr, &info, width, height);
    if (image == nullptr || image->bits_per_pixel != 32)
        die("cannot make a 32-bit shared image");
    info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
    info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    info.readOnly = False;
    XShmAttach(display, &info);
    XSync(display, False);
    shmctl(info.shmid, IPC_RMID, nullptr);
}

Grabber::~Grabber()
{
    XShmDetach(m_display, &m_shared->info);
    XDestroyImage(m_shared->image);
    shmdt(m_shared->info.shmaddr);
}

QImage Grabber::grab(int x, int y)
{
    XImage* image = m_shared->image;
    XShmGetImage(m_display, m_source, image, x, y, AllPlanes);
    return QImage(reinterpret_cast<const uchar*>(image->data), image->width, image->height, image->bytes_per_line,
        QImage::Format_RGB32);
}

} // namespace screen_probe
