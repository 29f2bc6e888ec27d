// Measures the real program on a real X server from the outside, as a player meets it: keys go in
// through XTEST and what counts is what the screen shows, read back through XShm.
//
//   screen_probe startup PROGRAM       starts PROGRAM, prints the ms until the stage's border is on the
//                                      screen, then ends it with SIGTERM
//   screen_probe session PID XPID      plays the running program (pid PID, X server XPID): CPU while the
//                                      window is open and no game runs, level 10 chosen and read back from
//                                      the screen, key-to-shot latency, CPU while a bot plays, peak memory
//
// Prints "key value" lines. Needs DISPLAY; recognises the falling characters from the committed
// reference glyphs of the screen-reading bot.
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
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
const QPoint kLevelSpinDown(657, 50);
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

// A rectangle of the screen grabbed into shared memory, readable as a QImage without a copy.
class Grabber {
public:
    Grabber(Display* display, int width, int height)
        : m_display(display)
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

    // Reads the screen at (x, y); the image keeps the grabber's size.
    QImage grab(int x, int y)
    {
        XShmGetImage(m_display, DefaultRootWindow(m_display), m_image, x, y, AllPlanes);
        return QImage(reinterpret_cast<const uchar*>(m_image->data), m_image->width, m_image->height,
            m_image->bytes_per_line, QImage::Format_RGB32);
    }

private:
    Display* m_display;
    XImage* m_image = nullptr;
    XShmSegmentInfo m_info {};
};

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
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name != nullptr) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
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

    // Whether the shot shows anywhere in its lane: its colours at its exact place, however far it rose.
    bool shotShows(int lane)
    {
        const int left = 42 * lane + 5;
        const QImage strip = m_laneGrabber.grab(m_stage.x() + left, m_stage.y());
        for (int top = m_visibleRows - 1; top > -kShotHeight; --top) {
            int checked = 0, wrong = 0;
            for (const auto& [offset, colour] : m_shotPixels) {
                const int y = top + offset.y();
                if (y < 0 || y >= m_visibleRows)
                    continue;
                ++checked;
                wrong += (strip.pixel(offset.x(), y) & 0xFFFFFFu) != colour ? 1 : 0;
            }
            // A few pixels of the shot's own colours in their places already tell it apart.
            if (checked >= kMinShotPixels && wrong * 20 <= checked)
                return true;
        }
        return false;
    }

private:
    static constexpr int kShotWidth = 9;
    static constexpr int kShotHeight = 31;
    static constexpr int kMinShotPixels = 8;

    void loadShot()
    {
        const QImage shot = QImage(QStringLiteral(ZORVANE_SHOT_PICTURE)).convertToFormat(QImage::Format_RGB32);
        if (shot.isNull())
            die("cannot read the shot picture");
        const QRgb ground = shot.pixel(0, 0); // the picture's top-left colour is transparent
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

// The level the letters fall at, from how fast a character moves down the screen: a letter steps
// 10 pixels every 550 - 50 x level ms.
std::optional<double> levelFromFall(Player& player)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto before = player.look();
        const auto start = Clock::now();
        sleepMs(400);
        const auto after = player.look();
        const double seconds = msSince(start) / 1000.0;
        for (const Seen& a : before) {
            for (const Seen& b : after) {
                if (a.lane == b.lane && a.character == b.character && b.y > a.y + 20) {
                    const double interval = 10.0 / ((b.y - a.y) / seconds) * 1000.0;
                    return (550.0 - interval) / 50.0;
                }
            }
        }
    }
    return std::nullopt;
}

int session(Display* display, pid_t game, pid_t server, int presses, int playSeconds, int idleSeconds)
{
    const auto window = findWindow(display, "Zorvane");
    if (!window)
        die("no window named Zorvane");
    const QRect rect = windowRect(display, *window);
    std::optional<StageOnScreen> stage;
    {
        Grabber whole(display, rect.width(), rect.height());
        stage = findStage(whole.grab(rect.x(), rect.y()));
    }
    if (!stage)
        die("cannot find the stage in the window");
    std::printf("stage_rows_visible %d\n", stage->visibleRows);
    Player player(display, *window, rect.topLeft() + stage->corner + QPoint(1, 1), stage->visibleRows);

    const auto [idleGame, idleServer] = cpuWhile(game, server, [&] { sleepMs(idleSeconds * 1000.0); });
    std::printf("cpu_idle_pct %.3f\nx_server_cpu_idle_pct %.3f\n", idleGame, idleServer);

    // Level 10: the spin button's down arrow turns 1 into 10. Then Start, and the letters fall.
    player.click(kLevelSpinDown);
    sleepMs(100);
    player.click(kStartButton);
    player.focus();
    sleepMs(300);
    const auto level = levelFromFall(player);
    std::printf("level_seen %.2f\n", level.value_or(-1));

    // Key to shot: a key for a character the bot sees; the shot must show in that character's lane.
    std::vector<double> latencies;
    std::vector<int> recentLanes; // of the last presses, whose shots may still be rising
    int missing = 0;
    for (int i = 0; i < presses; ++i) {
        std::optional<Seen> aim;
        for (int tries = 0; tries < 400 && !aim; ++tries) {
            aim = player.target(60, 380, true, recentLanes);
            if (aim && player.shotShows(aim->lane)) // an earlier shot still rising there would be taken for it
                aim.reset();
            if (!aim)
                sleepMs(5);
        }
        if (!aim)
            die("no character to shoot at");
        recentLanes.push_back(aim->lane);
        if (recentLanes.size() > 3)
            recentLanes.erase(recentLanes.begin());
        const auto pressed = Clock::now();
        player.press(aim->character);
        std::optional<double> shown;
        while (!shown && msSince(pressed) < 500) {
            if (msSince(pressed) >= kKeyHoldMs)
                player.release();
            if (player.shotShows(aim->lane))
                shown = msSince(pressed);
            else
                sleepMs(0.25);
        }
        if (shown) {
            latencies.push_back(*shown);
        } else {
            ++missing;
            std::fprintf(
                stderr, "screen_probe: no shot seen for %c in lane %d at y %d\n", aim->character, aim->lane, aim->y);
            if (const char* dir = std::getenv("SCREEN_PROBE_MISSES"))
                player.saveStage(QStringLiteral("%1/miss-%2.png").arg(QString::fromLocal8Bit(dir)).arg(missing));
        }
        sleepMs(std::max(0.0, kKeyHoldMs - msSince(pressed)));
        player.release();
        sleepMs(std::max(0.0, 150 - msSince(pressed)));
    }
    std::printf("key_presses %d\nkey_presses_without_shot %d\n", presses, missing);
    std::printf("key_to_shot_visible_ms_p50 %.2f\nkey_to_shot_visible_ms_p95 %.2f\nkey_to_shot_visible_ms_max %.2f\n",
        percentile(latencies, 50), percentile(latencies, 95), percentile(latencies, 100));

    // Real play: the right key for the lowest character, four times a second.
    int keys = 0;
    std::vector<double> perSecond; // the game's CPU in each second of play, in percent of a core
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
    std::fprintf(stderr, "usage: screen_probe startup PROGRAM | session PID XPID [PRESSES PLAY_S IDLE_S]\n");
    return 2;
}
