// elcalc-startup-bench: times how long programs take from being spawned until
// their first top-level window is mapped and until that window is first
// painted, and their peak resident memory at the first paint, round-robin
// over several rounds.
//
//   elcalc-startup-bench ROUNDS NAME=COMMAND [NAME=COMMAND ...]
//
// It must run on an X display with no window manager, so that top-level
// windows are children of the root window. It learns of each map from the X
// server itself (MapNotify on the root window), matching the window to the
// program by _NET_WM_PID, or by WM_CLASS for programs that set no pid. It
// learns of the first paint from the X server too: a DAMAGE object is made
// for every top-level window as it is created, before it can be drawn on,
// and the first DamageNotify of the program's window is its first paint.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The process's environment, handed unchanged to every program that Launch spawns.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One program under test: its name is the text before '=' on the command line, argv is the command
// after it split at whitespace, and each vector gets one entry per measured round that succeeded;
// gapMs is that round's paintMs minus its mapMs.
struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> mapMs;
    std::vector<double> paintMs;
    std::vector<double> gapMs;
    std::vector<long> peakKiB;
};

// The X state that Launch needs: the root window whose substructure events are watched, the
// interned _NET_WM_PID atom, and the DAMAGE extension's first event code, which DamageNotify's
// code is offset from.
struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmPid = 0;
    uint8_t damageEvent = 0;
};

// The result of one launch: milliseconds from spawn to the map and to the first damage, and VmHWM
// in KiB, which is -1 when it could not be read.
struct Launched {
    double mapMs;
    double paintMs;
    long peakKiB;
};

// only_if_exists is 0, so the server creates the atom if it has none. A failed reply gives
// XCB_ATOM_NONE. xcb allocates the reply with malloc, so it is freed here.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Reads one 32-bit CARDINAL from _NET_WM_PID. A missing property, or a value of any other length,
// gives no pid, and that sends Launch to the WM_CLASS match.
std::optional<uint32_t> WindowPid(const Display& d, xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        d.connection, xcb_get_property(d.connection, 0, window, d.netWmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::optional<uint32_t> pid;
    if (reply && xcb_get_property_value_length(reply) == 4) {
        pid = *static_cast<uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
    return pid;
}

// Reads up to 64 four-byte units of WM_CLASS. Under ICCCM the property holds two NUL-terminated
// strings, so the text may contain NULs; the substring search in Launch still works on it. An
// absent property gives an empty string.
std::string WindowClass(const Display& d, xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        d.connection, xcb_get_property(d.connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr);
    std::string value;
    if (reply) {
        value.assign(static_cast<char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

// Lower-cases ASCII letters only. The unsigned char parameter keeps std::tolower defined for bytes
// above 127.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Peak resident size, from the VmHWM line of /proc/<pid>/status, which Linux gives in kB. strtol
// skips the spaces after the six-character tag. Returns -1 when the file or the line is missing,
// as when the process has already exited.
long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Clears the events still queued from the previous launch, so that a late map or damage of an old
// window is not credited to the next program.
void Drain(const Display& d) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(d.connection)) std::free(event);
}

// Starts the program, waits for its first top-level window to be mapped and
// then painted, and returns both times and its peak memory then; kills the
// program.
std::optional<Launched> Launch(const Display& d, const Program& program) {
    Drain(d);
    std::vector<char*> argv;
    for (const auto& arg : program.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    // The clock starts before the spawn, so both times include process creation.
    const auto start = Clock::now();
    pid_t pid = 0;
    // posix_spawnp looks up argv[0] in PATH. A nonzero return means no process was started, so
    // nothing needs to be killed.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;

    const auto since = [&start](Clock::time_point t) {
        return std::chrono::duration<double, std::milli>(t - start).count();
    };
    std::vector<xcb_damage_damage_t> damages;
    std::map<xcb_window_t, Clock::time_point> firstDamage;
    std::optional<xcb_window_t> window;
    double mapMs = 0;
    std::optional<Launched> result;
    // When no event is queued, the loop waits on the connection's socket for at most 50 ms instead
    // of spinning. The 20 s limit is checked on every pass.
    const int fd = xcb_get_file_descriptor(d.connection);
    while (!result && Clock::now() - start < std::chrono::seconds(20)) {
        xcb_generic_event_t* event = xcb_poll_for_event(d.connection);
        if (!event) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 50);
            continue;
        }
        const auto now = Clock::now();
        // Masking off the top bit, which marks events sent with SendEvent, lets those events match
        // as well.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
            // A damage object is made as soon as a non-override-redirect window is created, before
            // its client can draw, so its first paint cannot be missed. Every object made is kept
            // so it can be destroyed after the launch.
            if (!create->override_redirect) {
                damages.push_back(xcb_generate_id(d.connection));
                xcb_damage_create(d.connection, damages.back(), create->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                // The flush sends the damage request at once, rather than leaving it buffered
                // while the client starts drawing.
                xcb_flush(d.connection);
            }
        } else if (type == d.damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            // emplace keeps only the first damage time for each drawable. Damage is recorded for
            // every window, because the map that identifies the program's window can be read after
            // that window's first damage.
            firstDamage.emplace(damage->drawable, now);
        } else if (type == XCB_MAP_NOTIFY && !window) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const std::optional<uint32_t> owner = WindowPid(d, map->window);
            // A window whose pid belongs to another process is rejected outright. Only windows
            // with no pid at all, and not override-redirect, fall back to the WM_CLASS name match.
            bool ours = owner && *owner == static_cast<uint32_t>(pid);
            if (!owner && !map->override_redirect) {
                // No pid on the window: match the program's name in WM_CLASS.
                ours = Lowered(WindowClass(d, map->window)).find(Lowered(program.name)) != std::string::npos;
            }
            if (ours) {
                window = map->window;
                // mapMs is the time the event was read here, not a server timestamp.
                mapMs = since(now);
            }
        }
        std::free(event);
        // The check runs after every event, so the result is found whether the first damage came
        // before or after the map. Peak memory is read at that moment.
        if (window) {
            if (const auto painted = firstDamage.find(*window); painted != firstDamage.end()) {
                result = Launched{mapMs, since(painted->second), PeakKiB(pid)};
            }
        }
    }

    // Each launch's damage objects are destroyed, so they do not pile up on the server over the
    // rounds.
    for (const xcb_damage_damage_t damage : damages) xcb_damage_destroy(d.connection, damage);
    xcb_flush(d.connection);
    // SIGTERM first, then up to 100 checks 10 ms apart, about one second. A program still running
    // then gets SIGKILL and a blocking waitpid, which reaps it.
    kill(pid, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return result;
}

// Sorts a copy. An even count gives the mean of the two middle values: {3, 5, 8, 10} gives 6.5,
// and for long {3, 4} truncates to 3. Callers only pass vectors filled in the same rounds as a
// non-empty paintMs.
template <class T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME=COMMAND [NAME=COMMAND ...]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number. Then only the warm-up round runs, nothing is
    // recorded and the table has no rows.
    const int rounds = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // An argument without '=' gives npos. substr(0, npos) makes the whole argument the name,
        // and npos + 1 wraps to 0, so the whole argument is also the command.
        const auto eq = argument.find('=');
        Program program{argument.substr(0, eq), {}, {}, {}, {}, {}};
        std::istringstream words(argument.substr(eq + 1));
        for (std::string word; words >> word;) program.argv.push_back(word);
        programs.push_back(program);
    }

    Display d;
    d.connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(d.connection)) {
        std::fprintf(stderr, "cannot reach the X display\n");
        return 1;
    }
    // first_event from this reply is the base that DamageNotify's event code is offset from.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(d.connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X display has no DAMAGE extension\n");
        return 1;
    }
    d.damageEvent = damage->first_event;
    // The DAMAGE protocol expects a version query before its other requests. The reply is only
    // waited for, then freed unread.
    std::free(xcb_damage_query_version_reply(
        d.connection, xcb_damage_query_version(d.connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    d.root = xcb_setup_roots_iterator(xcb_get_setup(d.connection)).data->root;
    d.netWmPid = Atom(d.connection, "_NET_WM_PID");
    // SubstructureNotify on the root delivers CreateNotify and MapNotify for the root's children,
    // which are the top-level windows when no window manager runs.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(d.connection, d.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(d.connection);

    // One warm-up round fills the caches, then the programs take turns.
    for (int round = -1; round < rounds; ++round) {
        for (Program& program : programs) {
            const auto launched = Launch(d, program);
            // A failed launch drops only that program's round, so its vectors can end up shorter
            // than rounds.
            if (!launched) {
                std::fprintf(stderr, "%s: no window mapped and painted within 20 s\n", program.name.c_str());
                continue;
            }
            if (round >= 0) {
                program.mapMs.push_back(launched->mapMs);
                program.paintMs.push_back(launched->paintMs);
                program.gapMs.push_back(launched->paintMs - launched->mapMs);
                program.peakKiB.push_back(launched->peakKiB);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
    }

    // Finds a program by its exact name, and only if it has at least one measured paint. Ratios
    // against a program not found print "–".
    const auto find = [&](const char* name) -> const Program* {
        for (const Program& p : programs) {
            if (p.name == name && !p.paintMs.empty()) return &p;
        }
        return nullptr;
    };
    const Program* reference = find("reference");
    const Program* elcalc = find("elcalc");
    const auto ratio = [](double value, const Program* to) {
        // The ratio to the other program's median paint is cut to four characters: std::to_string
        // gives "1.234500", printed as "1.23", and 12.5 is printed as "12.5".
        return to ? std::to_string(value / Median(to->paintMs)).substr(0, 4) : std::string("–");
    };
    std::printf("%d rounds after a warm-up round; times from spawn until the first window is mapped and until "
                "it is first painted (its first damage); medians\n\n",
                rounds);
    std::printf("| program | map ms | first paint ms | paint − map ms | first paint min–max ms | peak memory MB "
                "| paint × reference | paint × elcalc |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Program& p : programs) {
        if (p.paintMs.empty()) continue;
        const double paint = Median(p.paintMs);
        const auto [low, high] = std::minmax_element(p.paintMs.begin(), p.paintMs.end());
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f–%.1f | %.1f | %s | %s |\n", p.name.c_str(), Median(p.mapMs),
                    paint, Median(p.gapMs), *low, *high, Median(p.peakKiB) / 1024.0,
                    ratio(paint, reference).c_str(), ratio(paint, elcalc).c_str());
    }
    if (reference && elcalc) {
        // Both medians are in KiB, so the ratio has no unit.
        std::printf("\nelcalc peak memory × reference: %.2f\n",
                    static_cast<double>(Median(elcalc->peakKiB)) / Median(reference->peakKiB));
    }
    xcb_disconnect(d.connection);
    return 0;
}
