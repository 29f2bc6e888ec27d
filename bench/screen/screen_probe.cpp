// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the real program on a real X server from the outside, as a player meets it: keys go in
// through XTEST and what counts is what the screen shows, read back through XShm.
//
//   screen_probe startup PROGRAM       starts PROGRAM, prints the ms until the stage's border is on the
//                                      screen, then ends it with SIGTERM
//   screen_probe session PID XPID      plays the running program (pid PID, X server XPID): CPU while the
//                                      window is open and no game runs, key-to-shot latency one key at a
//                                      time and under load, CPU while a bot plays, peak memory, and CPU
//                                      after Stop once the audio device has closed
//   screen_probe pace SECONDS LEVEL... [--scale S] [--keep]
//                                      for each level: types it into the level box, clicks Start, reads
//                                      the letters' fall from the screen for SECONDS, clicks Stop (not
//                                      after the last level with --keep); S: screen pixels a stage pixel
//   screen_probe sound PRESSES         starts a game in the running program and times each key press to
//                                      its shot's sound at a sound server's sink, whose monitor is read
//                                      from stdin (32-bit float, mono, 48 kHz, e.g. from parecord --raw)
//   screen_probe f2 SECONDS            starts level 10 in the running program, presses F2 a second later
//                                      and reads the letters' fall for SECONDS in all, from the game's
//                                      window behind the record: the longest the stage stood still
//
// Prints "key value" lines. Needs DISPLAY; recognises the falling characters from the committed
// reference glyphs of the screen-reading bot.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QGuiApplication>
#include <QImage>

#include "tools/glyph_reader/glyph_matcher.h"
#include "tools/glyph_reader/letter_glyphs.h"
#include "tools/glyph_reader/red_letters.h"

// X11 last: its macros (Bool, Status, None) break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStageSide = 510; // the drawing area inside the stage's one-pixel border
constexpr int kOuterSide = 512;
const QPoint kStartButton(596, 284); // client coordinates; the client starts at the stage's border
const QPoint kStopButton(596, 340);
const QPoint kLevelSpinDown(657, 50);
const QPoint kLevelBox(620, 44);
// The step interval of each level by the rules (550 - 50 x level ms), written out, not computed by the
// program's code.
const std::map<int, double> kRuleIntervalMs {
    {1, 500}, {2, 450}, {3, 400}, {4, 350}, {5, 300}, {6, 250}, {7, 200}, {8, 150}, {9, 100}, {10, 50}};
constexpr double kNoShotMs = 500; // a press whose shot never showed counts as this late
constexpr double kMinScore = 0.9;
constexpr double kKeyHoldMs = 40; // how long a key stays down

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000))); }

[[noreturn]] void die(const std::string& message)
{
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    std::exit(1);
}

// A rectangle of the screen (or of one window) grabbed into shared memory, readable as a QImage without a
// copy.
class Grabber {
public:
    // Grabs from `source`, the whole screen when it is 0.
    Grabber(Display* display, int width, int height, Drawable source = 0)
        : m_display(display)
        , m_source(source != 0 ? source : DefaultRootWindow(display))
    {
        if (!XShmQueryExtension(display))
            die("the X server has no MIT-SHM");
        const int screen = DefaultScreen(display);
        m_image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
            nullptr, &m_info, width, height);
        if (m_image == nullptr || m_image->bits_per_pixel != 32)
            die("cannot make a 32-bit shared image");
        m_info.shmid
            = shmget(IPC_PRIVATE, static_cast<std::size_t>(m_image->bytes_per_line) * height, IPC_CREAT | 0600);
        m_info.shmaddr = m_image->data = static_cast<char*>(shmat(m_info.shmid, nullptr, 0));
        m_info.readOnly = False;
        XShmAttach(display, &m_info);
        XSync(display, False);
        shmctl(m_info.shmid, IPC_RMID, nullptr);
    }
    ~Grabber()
    {
        XShmDetach(m_display, &m_info);
        XDestroyImage(m_image);
        shmdt(m_info.shmaddr);
    }
    Grabber(const Grabber&) = delete;
    Grabber& operator=(const Grabber&) = delete;

    // Reads the screen (or the window) at (x, y); the image keeps the grabber's size.
    QImage grab(int x, int y)
    {
        XShmGetImage(m_display, m_source, m_image, x, y, AllPlanes);
        return QImage(reinterpret_cast<const uchar*>(m_image->data), m_image->width, m_image->height,
            m_image->bytes_per_line, QImage::Format_RGB32);
    }

private:
    Display* m_display;
    Drawable m_source;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_info {};
};

// The window's title in UTF-8: _NET_WM_NAME, or WM_NAME where that is missing.
std::string windowTitle(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data)
            == Success
        && data != nullptr && type == utf8 && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    else if (char* name = nullptr; XFetchName(display, window, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    if (data != nullptr)
        XFree(data);
    return title;
}

std::optional<Window> findWindow(Display* display, const char* title)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowTitle(display, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

QRect windowRect(Display* display, Window window)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

bool isBorder(QRgb c) { return (c & 0xFFFFFFu) == 0x404040u; }
bool isWhite(QRgb c) { return (c & 0xFFFFFFu) == 0xFFFFFFu; }

// Where the stage shows within a picture of the window: the outer top-left corner of its grey border,
// and how many rows of its drawing area are on the screen (a frame drawn over the window's bottom
// may hide the last few). The border must run along the top and down the left, round a white area.
struct StageOnScreen {
    QPoint corner;
    int visibleRows = 0;
};

std::optional<StageOnScreen> findStage(const QImage& window)
{
    const int e = kOuterSide - 1;
    for (int y = 0; y + 400 <= window.height() && y < 100; ++y) {
        for (int x = 0; x + kOuterSide <= window.width() && x < 100; ++x) {
            if (!isBorder(window.pixel(x, y)) || !isBorder(window.pixel(x + e, y))
                || !isBorder(window.pixel(x + e / 2, y)) || !isWhite(window.pixel(x + 1, y + 1))
                || !isWhite(window.pixel(x + e - 1, y + 1)))
                continue;
            int rows = 0;
            while (y + 1 + rows < window.height() && rows < kStageSide && isBorder(window.pixel(x, y + 1 + rows))
                && isWhite(window.pixel(x + 1, y + 1 + rows)))
                ++rows;
            if (rows >= 400)
                return StageOnScreen {QPoint(x, y), rows};
        }
    }
    return std::nullopt;
}

// ---- start-up ----------------------------------------------------------------------------------------

int startup(Display* display, const char* program)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("QT_QPA_PLATFORM"); // ours is offscreen; the program shows on the X server
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<Window> window;
    std::optional<double> shownMs;
    std::unique_ptr<Grabber> grabber;
    QRect rect;
    while (msSince(start) < 20'000 && !shownMs) {
        if (!window) {
            window = findWindow(display, "Zorvane");
            if (window) {
                rect = windowRect(display, *window);
                grabber = std::make_unique<Grabber>(display, rect.width(), rect.height());
            }
        }
        if (grabber && findStage(grabber->grab(rect.x(), rect.y())))
            shownMs = msSince(start);
        else
            sleepMs(0.5);
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            die("the program ended before its window showed");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!shownMs)
        die("no stage on the screen within 20 s");
    std::printf("startup_ms %.1f\n", *shownMs);
    return 0;
}

// ---- the running game ----------------------------------------------------------------------------

struct ProcessCpu {
    explicit ProcessCpu(pid_t pid)
        : path("/proc/" + std::to_string(pid) + "/stat")
    { }
    // utime + stime of every thread, in clock ticks.
    [[nodiscard]] long ticks() const
    {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            die("cannot read " + path);
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                utime = std::stol(field);
            if (i == 15)
                stime = std::stol(field);
        }
        return utime + stime;
    }
    std::string path;
};

// Percent of one core two processes use while work runs.
template<typename Work> std::pair<double, double> cpuWhile(pid_t game, pid_t server, Work work)
{
    const ProcessCpu gameCpu(game), serverCpu(server);
    const long game0 = gameCpu.ticks(), server0 = serverCpu.ticks();
    const auto start = Clock::now();
    work();
    const double seconds = msSince(start) / 1000.0;
    const double perTick = 100.0 / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    return {(gameCpu.ticks() - game0) * perTick, (serverCpu.ticks() - server0) * perTick};
}

// Nanoseconds every thread of the process has run, as the scheduler counts them (not sampled at clock ticks).
long long runNanoseconds(pid_t pid)
{
    long long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        long long ns = 0;
        if (in >> ns)
            total += ns;
    }
    return total;
}

double peakResidentMb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

struct Seen {
    int lane = 0;
    int y = 0;
    char character = 0;
};

class Player {
public:
    Player(Display* display, Window window, QPoint stage, int visibleRows)
        : m_display(display)
        , m_window(window)
        , m_stage(stage)
        , m_visibleRows(visibleRows)
        , m_stageGrabber(display, kStageSide, kStageSide)
        , m_laneGrabber(display, kShotWidth, kStageSide)
        , m_glyphs(glyph_reader::referenceGlyphs(1.0))
    {
        loadShot();
    }

    void click(QPoint client)
    {
        const QPoint at = m_stage - QPoint(1, 1) + client;
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), 0);
        XTestFakeButtonEvent(m_display, 1, True, 0);
        XTestFakeButtonEvent(m_display, 1, False, 0);
        XSync(m_display, False);
    }

    void focus()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // Puts the character's key down; release() lets it go, as a finger would a little later.
    void press(char character)
    {
        const KeySym sym = character >= 'A' && character <= 'Z' ? XK_a + (character - 'A') : XK_0 + (character - '0');
        m_down = XKeysymToKeycode(m_display, sym);
        XTestFakeKeyEvent(m_display, m_down, True, 0);
        XFlush(m_display);
    }
    void release()
    {
        if (m_down == 0)
            return;
        XTestFakeKeyEvent(m_display, m_down, False, 0);
        XFlush(m_display);
        m_down = 0;
    }

    // The lowest character recognised in each lane, lowest on the stage first.
    std::vector<Seen> look()
    {
        const QImage stage = m_stageGrabber.grab(m_stage.x(), m_stage.y());
        std::map<int, Seen> lowest;
        for (const auto& blob : glyph_reader::findRedBlobs(stage, {0, 0}, 20, 1.0)) {
            const auto match = glyph_reader::matchGlyph(blob.ink, m_glyphs);
            if (match.score < kMinScore)
                continue;
            auto& seen = lowest[blob.lane];
            if (seen.character == 0 || blob.topLeft.y() > seen.y)
                seen = {blob.lane, blob.topLeft.y(), match.character};
        }
        std::vector<Seen> all;
        for (const auto& [lane, seen] : lowest)
            all.push_back(seen);
        std::sort(all.begin(), all.end(), [](const Seen& a, const Seen& b) { return a.y > b.y; });
        return all;
    }

    void saveStage(const QString& path) { m_stageGrabber.grab(m_stage.x(), m_stage.y()).save(path); }

    // A character to shoot at: the lowest one that shows in no other lane, and that stands high enough
    // for the shot to meet it on the stage. With allLanes, only while a character is read in every lane,
    // so none unseen (low behind the frame, or half drawn) can share it and take the shot. Nothing when
    // none fits.
    // Lanes in avoid are passed over: a shot fired there a moment ago may strike its character any time.
    std::optional<Seen> target(int minY, int maxY, bool allLanes, const std::vector<int>& avoid = {})
    {
        const auto all = look();
        if (allLanes && all.size() < 10)
            return std::nullopt;
        for (const Seen& seen : all) {
            const auto same = std::count_if(
                all.begin(), all.end(), [&](const Seen& other) { return other.character == seen.character; });
            if (same == 1 && seen.y >= minY && seen.y <= maxY
                && std::find(avoid.begin(), avoid.end(), seen.lane) == avoid.end())
                return seen;
        }
        return std::nullopt;
    }

    // Whether the shot shows anywhere in its lane: its colors at its exact place, however far it rose.
    bool shotShows(int lane)
    {
        const int left = 42 * lane + 5;
        const QImage strip = m_laneGrabber.grab(m_stage.x() + left, m_stage.y());
        for (int top = m_visibleRows - 1; top > -kShotHeight; --top) {
            int checked = 0, wrong = 0;
            for (const auto& [offset, color] : m_shotPixels) {
                const int y = top + offset.y();
                if (y < 0 || y >= m_visibleRows)
                    continue;
                ++checked;
                wrong += (strip.pixel(offset.x(), y) & 0xFFFFFFu) != color ? 1 : 0;
            }
            // A few pixels of the shot's own colors in their places already tell it apart.
            if (checked >= kMinShotPixels && wrong * 20 <= checked)
                return true;
        }
        return false;
    }

    // Whether the lane's lowest rows, where a shot comes in from below, are bare: a shot meets whatever
    // stands there (a letter about to be lost, an explosion) before any frame can show it.
    bool shotEntryClear(int lane)
    {
        const QImage strip = m_laneGrabber.grab(m_stage.x() + 42 * lane + 5, m_stage.y());
        for (int y = std::max(0, m_visibleRows - kShotEntryRows); y < m_visibleRows; ++y)
            for (int x = 0; x < kShotWidth; ++x)
                if (!isWhite(strip.pixel(x, y)))
                    return false;
        return true;
    }

private:
    static constexpr int kShotEntryRows = 100;
    static constexpr int kShotWidth = 9;
    static constexpr int kShotHeight = 31;
    static constexpr int kMinShotPixels = 8;

    void loadShot()
    {
        const QImage shot = QImage(QStringLiteral(ZORVANE_SHOT_PICTURE)).convertToFormat(QImage::Format_RGB32);
        if (shot.isNull())
            die("cannot read the shot picture");
        const QRgb ground = shot.pixel(0, 0); // the picture's top-left color is transparent
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != ground)
                    m_shotPixels.push_back({QPoint(x, y), shot.pixel(x, y) & 0xFFFFFFu});
    }

    Display* m_display;
    Window m_window;
    QPoint m_stage; // the drawing area's top-left corner on the screen
    int m_visibleRows; // of the drawing area, from the top
    KeyCode m_down = 0; // the key held down, if any
    Grabber m_stageGrabber;
    Grabber m_laneGrabber;
    std::vector<glyph_reader::LetterGlyph> m_glyphs;
    std::vector<std::pair<QPoint, QRgb>> m_shotPixels;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

// Key to shot: presses a key for a character the bot sees, at most once every `everyMs`, until `presses`
// keys went down or `seconds` passed; the shot must show in that character's lane. Only characters
// between rows 60 and 300 are aimed at (the shot rises for 70 ms or more before it meets them, so a
// frame shows it), and lanes where a shot may still rise are passed over, so an earlier shot is never
// taken for the new one, and so are lanes whose lowest rows are not bare (Player::shotEntryClear). A
// press whose shot never shows counts as kNoShotMs. With allLanes, a key goes down only while a
// character is read in every lane (see Player::target).
struct Latencies {
    std::vector<double> ms; // one for every press
    int withoutShot = 0;
    int noTarget = 0; // slots where no character could be aimed at
};

Latencies keyToShot(Player& player, int presses, double seconds, double everyMs, bool allLanes)
{
    Latencies result;
    std::vector<int> recentLanes; // of the last presses, whose shots may still be rising
    const auto start = Clock::now();
    for (double due = 0; static_cast<int>(result.ms.size()) < presses && msSince(start) < seconds * 1000;
         due += everyMs) {
        due = std::max(due, msSince(start) - everyMs); // a slot spent looking is not made up for by a burst
        sleepMs(std::max(0.0, due - msSince(start)));
        std::optional<Seen> aim;
        for (const auto looking = Clock::now(); !aim && msSince(looking) < std::max(everyMs, 100.0);) {
            aim = player.target(60, 300, allLanes, recentLanes);
            // An earlier shot still rising there would be taken for the new one; something low in the lane
            // would stop the new one before it shows.
            if (aim && (player.shotShows(aim->lane) || !player.shotEntryClear(aim->lane)))
                aim.reset();
            if (!aim)
                sleepMs(2);
        }
        if (!aim) {
            ++result.noTarget;
            continue;
        }
        recentLanes.push_back(aim->lane);
        if (recentLanes.size() > 3)
            recentLanes.erase(recentLanes.begin());
        // The key fires at the lowest character of its kind, which may be one hidden from the bot behind an
        // explosion: a shot showing in a lane that had none before the press counts as well.
        std::vector<int> otherLanes;
        for (int lane = 1; lane <= 10; ++lane)
            if (lane != aim->lane && !player.shotShows(lane))
                otherLanes.push_back(lane);
        const auto pressed = Clock::now();
        player.press(aim->character);
        std::optional<double> shown;
        while (!shown && msSince(pressed) < kNoShotMs) {
            if (msSince(pressed) >= kKeyHoldMs)
                player.release();
            if (player.shotShows(aim->lane)
                || std::any_of(otherLanes.begin(), otherLanes.end(), [&](int lane) { return player.shotShows(lane); }))
                shown = msSince(pressed);
            else
                sleepMs(0.25);
        }
        if (!shown) {
            ++result.withoutShot;
            std::fprintf(
                stderr, "screen_probe: no shot seen for %c in lane %d at y %d\n", aim->character, aim->lane, aim->y);
            if (const char* dir = std::getenv("SCREEN_PROBE_MISSES"))
                player.saveStage(
                    QStringLiteral("%1/miss-%2.png").arg(QString::fromLocal8Bit(dir)).arg(result.withoutShot));
        }
        result.ms.push_back(shown.value_or(kNoShotMs));
        sleepMs(std::max(0.0, kKeyHoldMs - msSince(pressed)));
        player.release();
    }
    return result;
}

void printLatencies(const char* prefix, const Latencies& l)
{
    std::printf("%s_presses %zu\n%s_without_shot %d\n%s_no_target %d\n", prefix, l.ms.size(), prefix, l.withoutShot,
        prefix, l.noTarget);
    std::printf("%s_ms_p50 %.2f\n%s_ms_p95 %.2f\n%s_ms_max %.2f\n", prefix, percentile(l.ms, 50), prefix,
        percentile(l.ms, 95), prefix, percentile(l.ms, 100));
}

// The threads of SDL's open audio device ("SDLAudioP2" and the like) in the process.
int audioDeviceThreads(pid_t pid)
{
    int count = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "comm");
        std::string name;
        if (std::getline(in, name) && (name.rfind("SDLAudioP", 0) == 0 || name.rfind("SDLAudioC", 0) == 0))
            ++count;
    }
    return count;
}

// The game's window and its stage on the screen; the probe ends without them.
struct GameOnScreen {
    Window window;
    QRect rect;
    StageOnScreen stage;

    // The top-left corner of the stage's drawing area, inside its border, on the screen.
    [[nodiscard]] QPoint stageArea() const { return rect.topLeft() + stage.corner + QPoint(1, 1); }
};

GameOnScreen findGame(Display* display)
{
    const auto window = findWindow(display, "Zorvane");
    if (!window)
        die("no window named Zorvane");
    const QRect rect = windowRect(display, *window);
    Grabber whole(display, rect.width(), rect.height());
    const std::optional<StageOnScreen> stage = findStage(whole.grab(rect.x(), rect.y()));
    if (!stage)
        die("cannot find the stage in the window");
    return {*window, rect, *stage};
}

int session(Display* display, pid_t game, pid_t server, int presses, int playSeconds, int idleSeconds)
{
    const GameOnScreen shown = findGame(display);
    std::printf("stage_rows_visible %d\n", shown.stage.visibleRows);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);

    const auto [idleGame, idleServer] = cpuWhile(game, server, [&] { sleepMs(idleSeconds * 1000.0); });
    std::printf("cpu_idle_pct %.3f\nx_server_cpu_idle_pct %.3f\n", idleGame, idleServer);

    // Level 10: the spin button's down arrow turns 1 into 10. Then Start, and the letters fall.
    player.click(kLevelSpinDown);
    sleepMs(100);
    player.click(kStartButton);
    player.focus();
    sleepMs(300);

    // One key at a time (every 150 ms, each while a character shows in every lane), then under load: a
    // key every 125 ms for 20 s, with the shots, explosions and replacement letters of the hits before.
    if (presses > 0) {
        printLatencies("key", keyToShot(player, presses, presses * 1.0, 150, true));
        printLatencies("key_under_load", keyToShot(player, 1 << 30, 20, 125, false));
    }

    // Real play: the right key for the lowest character, four times a second.
    int keys = 0;
    std::vector<double> perSecond; // the game's CPU in each second of play, in percent of a core
    int audioThreadsSeen = 0;
    const auto [playGame, playServer] = cpuWhile(game, server, [&] {
        const auto start = Clock::now();
        long long ranBefore = runNanoseconds(game);
        double sampledAt = 0;
        while (msSince(start) < playSeconds * 1000.0) {
            if (const double now = msSince(start); now - sampledAt >= 1000.0) {
                const long long ran = runNanoseconds(game);
                perSecond.push_back(static_cast<double>(ran - ranBefore) / 1e4 / (now - sampledAt));
                ranBefore = ran;
                sampledAt = now;
                audioThreadsSeen = std::max(audioThreadsSeen, audioDeviceThreads(game));
            }
            const double due = keys * 250.0;
            sleepMs(std::max(0.0, due - msSince(start)));
            if (const auto aim = player.target(0, kStageSide, false)) {
                player.press(aim->character);
                sleepMs(kKeyHoldMs);
                player.release();
                ++keys;
            } else {
                sleepMs(20);
            }
        }
    });
    std::printf("play_keys %d\ncpu_playing_pct %.3f\nx_server_cpu_playing_pct %.3f\n", keys, playGame, playServer);
    std::printf("cpu_playing_median_second_pct %.3f\n", percentile(perSecond, 50));
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(game));

    // Stop, then idle again once the audio device (if one opened) has closed after the last sound.
    player.click(kStopButton);
    const auto stopped = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(stopped) < 10'000)
        sleepMs(10);
    std::printf("audio_device_threads_playing %d\n", audioThreadsSeen);
    if (audioDeviceThreads(game) > 0) {
        std::printf("audio_device_closed_after_stop_ms -1\n");
        return 0; // no idle figure: the device stayed open
    }
    std::printf("audio_device_closed_after_stop_ms %.0f\n", msSince(stopped));
    const auto [afterGame, afterServer] = cpuWhile(game, server, [&] { sleepMs(idleSeconds * 1000.0); });
    std::printf("cpu_idle_after_stop_pct %.3f\nx_server_cpu_idle_after_stop_pct %.3f\n", afterGame, afterServer);
    return 0;
}

// ---- wakeups -------------------------------------------------------------------------------------

// What a thread is for: the GUI thread (the process's first), sound (SDL's audio threads, the sound
// server's client threads, our sound worker) or other.
std::string threadRole(pid_t pid, pid_t tid, const std::string& name)
{
    if (tid == pid)
        return "gui";
    for (const char* sound : {"SDL", "threaded-ml", "pw-", "data-loop", "zorvane-sound", "zorvane-opening"})
        if (name.rfind(sound, 0) == 0)
            return "audio";
    return "other";
}

struct ThreadSwitches {
    std::string name;
    long long switches = 0;
};

// Voluntary and involuntary context switches of each thread of the process so far: every time a thread
// went to sleep and woke again, or was put off the CPU.
std::map<pid_t, ThreadSwitches> contextSwitches(pid_t pid)
{
    std::map<pid_t, ThreadSwitches> threads;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "status");
        ThreadSwitches t;
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("Name:", 0) == 0)
                t.name = line.substr(line.find_first_not_of(" \t", 5));
            else if (line.rfind("voluntary_ctxt_switches:", 0) == 0
                || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                t.switches += std::stoll(line.substr(line.find(':') + 1));
        }
        threads[std::stoi(task.path().filename().string())] = t;
    }
    return threads;
}

// Wake-ups per second of the process over a span: in all, by role, and by thread name. A thread that ended
// during the span counts for nothing; one that began counts from its start.
struct Wakeups {
    double total = 0;
    std::map<std::string, double> byRole, byName;
};

Wakeups wakeupsBetween(pid_t pid, const std::map<pid_t, ThreadSwitches>& before,
    const std::map<pid_t, ThreadSwitches>& after, double seconds)
{
    Wakeups w;
    for (const auto& [tid, t] : after) {
        const auto was = before.find(tid);
        const double rate
            = static_cast<double>(t.switches - (was != before.end() ? was->second.switches : 0)) / seconds;
        w.total += rate;
        w.byRole[threadRole(pid, tid, t.name)] += rate;
        w.byName[t.name] += rate;
    }
    return w;
}

struct Span {
    double cpuPct = 0;
    Wakeups wakeups;
    double serverWakeups = 0; // of the processes watched beside it (a sound server)
};

std::vector<pid_t> g_servers; // processes whose wake-ups are counted beside the one measured

// The CPU and wake-ups of the process while work runs.
template<typename Work> Span measureSpan(pid_t pid, Work work)
{
    const auto before = contextSwitches(pid);
    std::vector<std::map<pid_t, ThreadSwitches>> serversBefore;
    for (const pid_t server : g_servers)
        serversBefore.push_back(contextSwitches(server));
    const auto start = Clock::now();
    const auto [cpu, unused] = cpuWhile(pid, pid, work);
    const double seconds = msSince(start) / 1000.0;
    Span span {cpu, wakeupsBetween(pid, before, contextSwitches(pid), seconds)};
    for (std::size_t i = 0; i < g_servers.size(); ++i)
        span.serverWakeups
            += wakeupsBetween(g_servers[i], serversBefore[i], contextSwitches(g_servers[i]), seconds).total;
    return span;
}

void printSpan(const std::string& phase, const Span& s)
{
    std::printf("cpu_%s_pct %.3f\nwakeups_%s_per_s %.1f\n", phase.c_str(), s.cpuPct, phase.c_str(), s.wakeups.total);
    for (const char* role : {"gui", "audio", "other"}) {
        const auto found = s.wakeups.byRole.find(role);
        std::printf(
            "wakeups_%s_%s_per_s %.1f\n", phase.c_str(), role, found != s.wakeups.byRole.end() ? found->second : 0.0);
    }
    if (!g_servers.empty())
        std::printf("wakeups_%s_server_per_s %.1f\n", phase.c_str(), s.serverWakeups);
    std::printf("threads_%s", phase.c_str());
    for (const auto& [name, rate] : s.wakeups.byName)
        if (rate >= 0.05)
            std::printf(" %s=%.1f", name.c_str(), rate);
    std::printf("\n");
}

double residentMb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// The game's CPU and wake-ups by thread: with the window open before the first Start, at level 10 with
// no key pressed once the audio device opened at Start has rested (nothing sounds), with a bot shooting the lowest
// character every 150 ms, and after Stop once the audio device (if one opened) has closed. Then its resident memory.
int light(Display* display, pid_t game, double seconds)
{
    const GameOnScreen shown = findGame(display);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);
    const auto idle = [&] { sleepMs(seconds * 1000.0); };
    std::printf("rss_before_start_mb %.1f\n", residentMb(game));
    printSpan("before_start", measureSpan(game, idle));

    player.click(kLevelSpinDown);
    sleepMs(100);
    player.click(kStartButton);
    player.focus();
    sleepMs(300);
    std::printf("rss_started_mb %.1f\n", residentMb(game));
    const auto started = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(started) < 15'000)
        sleepMs(10);
    printSpan("falling", measureSpan(game, idle));

    int keys = 0;
    printSpan("keys", measureSpan(game, [&] {
        const auto start = Clock::now();
        while (msSince(start) < seconds * 1000.0) {
            sleepMs(std::max(0.0, keys * 150.0 - msSince(start)));
            if (const auto aim = player.target(0, kStageSide, false)) {
                player.press(aim->character);
                sleepMs(kKeyHoldMs);
                player.release();
            }
            ++keys;
        }
    }));
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(game));

    player.click(kStopButton);
    const auto stopped = Clock::now();
    while (audioDeviceThreads(game) > 0 && msSince(stopped) < 10'000)
        sleepMs(10);
    sleepMs(500); // what Stop set going has settled
    printSpan("after_stop", measureSpan(game, idle));
    return 0;
}

// Any process's CPU, wake-ups and peak memory over a span, with a key pressed every `everyMs` (0: none)
// into the focused window, cycling through the letters: for a peer game measured beside ours.
int watch(Display* display, pid_t pid, double seconds, double everyMs)
{
    int keys = 0;
    const Span span = measureSpan(pid, [&] {
        const auto start = Clock::now();
        while (msSince(start) < seconds * 1000.0) {
            if (everyMs <= 0) {
                sleepMs(seconds * 1000.0);
                break;
            }
            sleepMs(std::max(0.0, keys * everyMs - msSince(start)));
            const KeyCode code = XKeysymToKeycode(display, XK_a + keys % 26);
            XTestFakeKeyEvent(display, code, True, 0);
            XFlush(display);
            sleepMs(kKeyHoldMs);
            XTestFakeKeyEvent(display, code, False, 0);
            XFlush(display);
            ++keys;
        }
    });
    printSpan("watched", span);
    std::printf("rss_peak_mb %.1f\n", peakResidentMb(pid));
    return 0;
}

// ---- the letters' fall, read from the screen ------------------------------------------------------

void clickAt(Display* display, QPoint at)
{
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), 0);
    XTestFakeButtonEvent(display, 1, True, 0);
    XTestFakeButtonEvent(display, 1, False, 0);
    XSync(display, False);
}

void typeKey(Display* display, KeySym sym, bool withControl = false)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(display, sym);
    if (withControl)
        XTestFakeKeyEvent(display, control, True, 0);
    XTestFakeKeyEvent(display, key, True, 0);
    XTestFakeKeyEvent(display, key, False, 0);
    if (withControl)
        XTestFakeKeyEvent(display, control, False, 0);
    XSync(display, False);
}

// The stage's white drawing area in a picture of the window at `scale` screen pixels a stage pixel: its
// top-left corner (grey border above it and left of it) and how many of its screen rows show.
std::optional<StageOnScreen> findDrawingArea(const QImage& window, int scale)
{
    const int side = kStageSide * scale;
    for (int y = 1; y + 400 * scale <= window.height() && y < 150 * scale; ++y) {
        for (int x = 1; x + side < window.width() && x < 150 * scale; ++x) {
            if (!isWhite(window.pixel(x, y)) || !isBorder(window.pixel(x - 1, y)) || !isBorder(window.pixel(x, y - 1))
                || !isWhite(window.pixel(x + side - 1, y)) || !isBorder(window.pixel(x + side, y)))
                continue;
            int rows = 0;
            while (y + rows < window.height() && rows < side && isBorder(window.pixel(x - 1, y + rows)))
                ++rows;
            if (rows >= 400 * scale)
                return StageOnScreen {QPoint(x, y), rows};
        }
    }
    return std::nullopt;
}

// One letter's fall in its lane as the screen showed it: the row of its ink's top (stage pixels) and
// when each new row first showed. The first entry is where the letter was first seen, not a step.
struct Fall {
    std::vector<std::pair<double, int>> rows; // (ms, row)
};

struct PaceReading {
    double pacePct = -1; // the fall as a percentage of 10 pixels per step interval
    int letters = 0; // falls with at least two steps seen
    int steps = 0;
    std::vector<double> latenessMs; // each step's lateness against its due time
    // The longest the stage showed no change (no step, no new letter) beyond one step interval: a wait
    // between two waves of letters shows here, where the steps of each fall would not show it. Given the
    // watch's length, also from the last change to its end, so a stage that stops changing for good counts.
    double longestStillMs = 0;
};

// Due times of a fall's steps: k steps after its first one, k step intervals later. The fall's phase is
// its earliest step against that plan; each other step is late by how much it showed after its due time.
PaceReading readFalls(const std::vector<Fall>& falls, double intervalMs, std::optional<double> watchedMs = std::nullopt)
{
    PaceReading reading;
    double pixels = 0, ms = 0;
    for (const Fall& fall : falls) {
        if (fall.rows.size() < 3) // first seen, then at least two steps
            continue;
        const auto& first = fall.rows[1];
        const auto& last = fall.rows.back();
        pixels += last.second - first.second;
        ms += last.first - first.first;
        ++reading.letters;
        std::vector<double> phases;
        for (std::size_t i = 1; i < fall.rows.size(); ++i) {
            const double k = std::round((fall.rows[i].second - first.second) / 10.0);
            phases.push_back(fall.rows[i].first - k * intervalMs);
        }
        const auto earliest = std::min_element(phases.begin(), phases.end());
        for (auto it = phases.begin(); it != phases.end(); ++it)
            if (it != earliest)
                reading.latenessMs.push_back(*it - *earliest);
        reading.steps += static_cast<int>(phases.size());
    }
    if (ms > 0)
        reading.pacePct = 100.0 * (pixels / ms) / (10.0 / intervalMs);
    // Every moment the stage showed a change: a step, or a new letter in its lane.
    std::vector<double> changes;
    for (const Fall& fall : falls)
        for (const auto& [at, row] : fall.rows)
            changes.push_back(at);
    if (watchedMs)
        changes.push_back(*watchedMs);
    std::sort(changes.begin(), changes.end());
    for (std::size_t i = 1; i < changes.size(); ++i)
        reading.longestStillMs = std::max(reading.longestStillMs, changes[i] - changes[i - 1] - intervalMs);
    return reading;
}

// Something the probe does while it watches, once, `atMs` after the watching began.
struct Interjection {
    double atMs = 0;
    std::function<void()> act;
};

// Reads the letters' fall for `seconds`: the lowest letter of each lane, sampled as fast as the screen
// can be read. A letter that shows higher than the one before in its lane is a new letter.
std::vector<Fall> watchFalls(Grabber& grabber, QPoint area, int scale, double seconds, Interjection meanwhile = {})
{
    std::map<int, Fall> current;
    std::vector<Fall> done;
    const auto start = Clock::now();
    while (msSince(start) < seconds * 1000) {
        if (meanwhile.act && msSince(start) >= meanwhile.atMs)
            std::exchange(meanwhile.act, {})();
        const double before = msSince(start);
        const QImage stage = grabber.grab(area.x(), area.y());
        const double at = (before + msSince(start)) / 2;
        std::map<int, int> lowest;
        for (const auto& blob : glyph_reader::findRedBlobs(stage, {0, 0}, 20 * scale * scale, scale)) {
            const int row = static_cast<int>(std::lround(blob.topLeft.y() / static_cast<double>(scale)));
            auto [it, isNew] = lowest.try_emplace(blob.lane, row);
            if (!isNew)
                it->second = std::max(it->second, row);
        }
        for (const auto& [lane, row] : lowest) {
            Fall& fall = current[lane];
            if (!fall.rows.empty() && row < fall.rows.back().second) {
                done.push_back(std::move(fall));
                fall = Fall {};
            }
            if (fall.rows.empty() || row > fall.rows.back().second)
                fall.rows.emplace_back(at, row);
        }
    }
    for (auto& [lane, fall] : current)
        done.push_back(std::move(fall));
    return done;
}

// Types the level into the level box and clicks Start; client: where the client starts on the screen.
void startAtLevel(Display* display, QPoint client, int level, int scale)
{
    clickAt(display, client + kLevelBox * scale);
    typeKey(display, XK_a, true);
    for (const char digit : std::to_string(level))
        typeKey(display, XK_0 + (digit - '0'));
    clickAt(display, client + kStartButton * scale);
}

int pace(Display* display, double seconds, const std::vector<int>& levels, int scale, bool keep)
{
    const auto window = findWindow(display, "Zorvane");
    if (!window)
        die("no window named Zorvane");
    const QRect rect = windowRect(display, *window);
    std::optional<StageOnScreen> found;
    {
        Grabber whole(display, rect.width(), rect.height());
        found = findDrawingArea(whole.grab(rect.x(), rect.y()), scale);
    }
    if (!found)
        die("cannot find the stage in the window");
    const QPoint area = rect.topLeft() + found->corner;
    const QPoint client = area - QPoint(scale, scale); // the client starts at the stage's border
    Grabber grabber(display, kStageSide * scale, found->visibleRows);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        startAtLevel(display, client, level, scale);
        const PaceReading reading = readFalls(watchFalls(grabber, area, scale, seconds), kRuleIntervalMs.at(level));
        std::printf("pace_level%d_pct %.2f\npace_level%d_letters %d\npace_level%d_steps %d\n", level, reading.pacePct,
            level, reading.letters, level, reading.steps);
        std::printf("step_lateness_level%d_ms_p95 %.1f\nstep_lateness_level%d_ms_max %.1f\n", level,
            percentile(reading.latenessMs, 95), level, percentile(reading.latenessMs, 100));
        if (!keep || i + 1 < levels.size())
            clickAt(display, client + kStopButton * scale);
    }
    return 0;
}

// F2 in play: level 10, Start, and a second later F2, which opens the practice record over the stage
// and reads the history off the GUI thread. The longest the stage stood still beyond its step interval
// over those seconds is how long F2 held it up at worst. The record covers the stage on the screen, so
// the stage is read from the game's own window, which the X server keeps whole behind it (its backing
// store).
int f2Stall(Display* display, double seconds)
{
    const GameOnScreen shown = findGame(display);
    XSetWindowAttributes keep {};
    keep.backing_store = Always;
    XChangeWindowAttributes(display, shown.window, CWBackingStore, &keep);
    const QPoint client = shown.rect.topLeft() + shown.stage.corner; // the client starts at the stage's border
    startAtLevel(display, client, 10, 1);
    Grabber grabber(display, kStageSide, shown.stage.visibleRows, shown.window);
    bool pressed = false;
    const Interjection pressF2 {1000, [&] {
                                    typeKey(display, XK_F2);
                                    pressed = true;
                                }};
    const std::vector<Fall> falls = watchFalls(grabber, shown.stage.corner + QPoint(1, 1), 1, seconds, pressF2);
    const PaceReading reading = readFalls(falls, kRuleIntervalMs.at(10), seconds * 1000.0);
    if (!pressed || !findWindow(display, "练习记录"))
        die("F2 opened no practice record");
    std::printf("f2_pace_level10_pct %.2f\nf2_steps %d\nf2_longest_still_ms %.1f\n", reading.pacePct, reading.steps,
        reading.longestStillMs);
    return 0;
}

// ---- key to sound -------------------------------------------------------------------------------------

// The samples a sink's monitor delivers on stdin, read on a thread of their own, and when each was at the
// sink. A block ending at sample n arrives at the earliest when that sample was at the sink, so a sample
// was there at the latest at arrival - (n - k) / rate for every block after it. The sink's own clock may
// skip a few milliseconds when the machine is busy, so only the blocks of the next 200 ms are taken. The
// times are never early; they are late by the smallest delivery delay among those blocks.
class SinkMonitor {
public:
    static constexpr double kRate = 48000;
    static constexpr double kHorizonMs = 200;

    SinkMonitor()
        : m_epoch(Clock::now())
        , m_reader([this] { read(); })
    { }
    ~SinkMonitor()
    {
        m_stop = true;
        m_reader.join();
    }
    SinkMonitor(const SinkMonitor&) = delete;
    SinkMonitor& operator=(const SinkMonitor&) = delete;

    [[nodiscard]] double nowMs() const { return msSince(m_epoch); }

    // Whether the samples keep coming and the last ms milliseconds of them stayed below the level.
    [[nodiscard]] bool quiet(double ms, double level) const
    {
        const std::lock_guard lock(m_mutex);
        if (m_blocks.empty() || nowMs() - m_blocks.back().arrivedMs > 100)
            return false;
        const auto count = std::min(m_samples.size(), static_cast<std::size_t>(ms * kRate / 1000.0));
        return rms(m_samples.size() - count, count) < level;
    }

    // Whether the blocks that date the samples up to this time (ms on this monitor's clock) have come.
    [[nodiscard]] bool covers(double ms) const
    {
        const std::lock_guard lock(m_mutex);
        return !m_blocks.empty() && m_blocks.back().arrivedMs > ms + kHorizonMs;
    }

    // When the sound first rose above the level at the sink after the time given (ms on this monitor's
    // clock), looking no further than limitMs past it; nothing when it stayed quiet.
    [[nodiscard]] std::optional<double> onsetAfter(double fromMs, double limitMs, double level) const
    {
        const std::lock_guard lock(m_mutex);
        constexpr std::size_t kWindow = 48; // 1 ms
        // The first sample at the sink after fromMs arrives after it: date the samples of the blocks since.
        const auto later
            = std::find_if(m_blocks.begin(), m_blocks.end(), [&](const Block& b) { return b.arrivedMs >= fromMs; });
        if (later == m_blocks.end())
            return std::nullopt;
        std::size_t at = later == m_blocks.begin() ? 0 : std::prev(later)->end;
        while (at > 0 && sampleMs(at - 1) >= fromMs)
            --at;
        while (at < m_samples.size() && sampleMs(at) < fromMs)
            ++at;
        const auto end = std::min(m_samples.size(), at + static_cast<std::size_t>(limitMs * kRate / 1000.0));
        for (; at + kWindow <= end; at += kWindow / 4) {
            if (rms(at, kWindow) > level)
                return sampleMs(at);
        }
        return std::nullopt;
    }

private:
    struct Block {
        std::size_t end; // one past its last sample
        double arrivedMs;
    };

    // When sample k was at the sink at the latest, by the blocks that came within the horizon after it.
    [[nodiscard]] double sampleMs(std::size_t k) const
    {
        auto block = std::upper_bound(
            m_blocks.begin(), m_blocks.end(), k, [](std::size_t sample, const Block& b) { return sample < b.end; });
        double latest = 1e300;
        const double horizon = block != m_blocks.end() ? block->arrivedMs + kHorizonMs : 0;
        for (; block != m_blocks.end() && block->arrivedMs <= horizon; ++block)
            latest = std::min(latest, block->arrivedMs - static_cast<double>(block->end - k) * 1000.0 / kRate);
        return latest;
    }

    [[nodiscard]] double rms(std::size_t first, std::size_t count) const
    {
        double sum = 0;
        for (std::size_t i = first; i < first + count; ++i)
            sum += static_cast<double>(m_samples[i]) * m_samples[i];
        return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0;
    }

    void read()
    {
        std::vector<char> bytes;
        char block[4096];
        while (!m_stop) {
            pollfd input {STDIN_FILENO, POLLIN, 0};
            if (poll(&input, 1, 50) <= 0)
                continue;
            const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
            if (got <= 0)
                return;
            const double arrivedMs = nowMs();
            bytes.insert(bytes.end(), block, block + got);
            const std::size_t whole = bytes.size() / sizeof(float);
            const std::lock_guard lock(m_mutex);
            const std::size_t before = m_samples.size();
            m_samples.resize(before + whole);
            std::memcpy(m_samples.data() + before, bytes.data(), whole * sizeof(float));
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(whole * sizeof(float)));
            if (whole > 0)
                m_blocks.push_back({m_samples.size(), arrivedMs});
        }
    }

    Clock::time_point m_epoch;
    mutable std::mutex m_mutex;
    std::vector<float> m_samples;
    std::vector<Block> m_blocks;
    std::atomic<bool> m_stop = false;
    std::thread m_reader;
};

// Key to sound: one key at a time for a character seen falling, each once the sink has gone quiet, so
// that the first sound to rise after the key is its shot's.
// With silenceMs, each key waits until the sink has been silent (below 1/2000 of full scale, the last
// sound's tail ended) for that long, so the game's audio device has rested meanwhile.
int keyToSound(Display* display, int presses, double silenceMs)
{
    constexpr double kSilentRms = 0.0005;
    constexpr double kQuietRms = 0.015; // the last sounds' tails have faded below this
    constexpr double kOnsetRms = 0.06; // a shot's whoosh is above this within a millisecond or two
    constexpr double kLimitMs = 500;
    SinkMonitor monitor;
    const GameOnScreen shown = findGame(display);
    Player player(display, shown.window, shown.stageArea(), shown.stage.visibleRows);
    player.click(kStartButton);
    player.focus();

    std::vector<double> pressedMs;
    for (int i = 0; i <= presses; ++i) { // the first press is not counted: the device may still be opening
        // The sink goes quiet first; then the screen shows the last shot's character struck and replaced.
        const double waitFrom = monitor.nowMs();
        while (monitor.nowMs() - waitFrom < 6000 + silenceMs
            && !(silenceMs > 0 ? monitor.quiet(silenceMs, kSilentRms) : monitor.quiet(50, kQuietRms)))
            sleepMs(10);
        std::optional<Seen> aim;
        for (int tries = 0; tries < 400 && !aim; ++tries) {
            aim = player.target(60, 380, true);
            if (!aim)
                sleepMs(5);
        }
        if (!aim)
            die("no character to shoot at");
        const double at = monitor.nowMs();
        player.press(aim->character);
        sleepMs(kKeyHoldMs);
        player.release();
        if (i > 0)
            pressedMs.push_back(at);
        // Its sound reaches the sink before the next wait for quiet begins.
        while (monitor.nowMs() - at < kLimitMs && !monitor.onsetAfter(at, kLimitMs, kOnsetRms))
            sleepMs(10);
    }
    const double lastPress = pressedMs.empty() ? 0 : pressedMs.back();
    while (!monitor.covers(lastPress + kLimitMs) && monitor.nowMs() < lastPress + 5000)
        sleepMs(10);

    std::vector<double> latencies;
    int silent = 0;
    for (const double at : pressedMs) {
        if (const auto onset = monitor.onsetAfter(at, kLimitMs, kOnsetRms))
            latencies.push_back(*onset - at);
        else
            ++silent;
    }
    std::printf("key_sound_presses %d\nkey_presses_without_sound %d\n", presses, silent);
    std::printf("key_to_sound_ms_p50 %.2f\nkey_to_sound_ms_p95 %.2f\nkey_to_sound_ms_max %.2f\n",
        percentile(latencies, 50), percentile(latencies, 95), percentile(latencies, 100));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv); // for QImage's readers
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        die("cannot open the display");
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" && argc == 3)
        return startup(display, argv[2]);
    if (mode == "session" && argc >= 4) {
        const int presses = argc > 4 ? std::atoi(argv[4]) : 200;
        const int play = argc > 5 ? std::atoi(argv[5]) : 30;
        const int idle = argc > 6 ? std::atoi(argv[6]) : 20;
        return session(display, std::atoi(argv[2]), std::atoi(argv[3]), presses, play, idle);
    }
    if (mode == "pace" && argc >= 4) {
        std::vector<int> levels;
        int scale = 1;
        bool keep = false;
        for (int i = 3; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--scale" && i + 1 < argc)
                scale = std::atoi(argv[++i]);
            else if (arg == "--keep")
                keep = true;
            else if (const int level = std::atoi(argv[i]); kRuleIntervalMs.count(level) == 1)
                levels.push_back(level);
            else
                die("not a level: " + arg);
        }
        if (scale < 1 || levels.empty())
            die("pace needs a scale of 1 or more and at least one level");
        return pace(display, std::atof(argv[2]), levels, scale, keep);
    }
    if (mode == "sound" && (argc == 3 || argc == 4))
        return keyToSound(display, std::atoi(argv[2]), argc == 4 ? std::atof(argv[3]) : 0);
    if (mode == "light" && argc >= 4) {
        for (int i = 4; i < argc; ++i)
            g_servers.push_back(std::atoi(argv[i]));
        return light(display, std::atoi(argv[2]), std::atof(argv[3]));
    }
    if (mode == "watch" && argc == 5)
        return watch(display, std::atoi(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
    if (mode == "f2" && argc == 3)
        return f2Stall(display, std::atof(argv[2]));
    std::fprintf(stderr,
        "usage: screen_probe startup PROGRAM | session PID XPID [PRESSES PLAY_S IDLE_S] | pace SECONDS LEVEL... "
        "[--scale S] [--keep] | sound PRESSES [SILENCE_MS] | f2 SECONDS | light PID SECONDS [SERVER_PID...] | watch "
        "PID SECONDS EVERY_MS\n");
    return 2;
}
