#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace elcalc::ui {

// The one file elcalc keeps its settings in, read and written by elcalc
// itself rather than by QSettings, which reads a second, organisation-wide
// file as a fallback, reads whatever stands at the path to its end (a FIFO
// for ever, a sparse file of gigabytes into memory), and renames its new
// file over whatever a link points to, a device node included.
//
// Only a regular file of at most 64 KiB is read: anything else is refused
// before a byte of it is read. Only a regular file is written: the new text
// goes to a file beside it that is renamed over it, so a link stays a link
// and its target takes the text, and a link to anything else is left alone.
// Writing takes the lock file QSettings took beside the path, so that an
// older elcalc and this one do not write at once; a lock held elsewhere is
// waited for at most 200 ms.
class SettingsFile {
public:
    static constexpr qint64 kLargest = 64 * 1024;

    explicit SettingsFile(QString path);

    // $XDG_CONFIG_HOME/elcalc/elcalc.conf, or ~/.config/elcalc/elcalc.conf
    // when XDG_CONFIG_HOME is unset, where QSettings("elcalc", "elcalc")
    // kept the same settings.
    static QString OfTheUser();

    const QString& Path() const { return path_; }

    struct Reading {
        // The file's text: empty for a missing file, none for one refused.
        std::optional<std::string> text;
        // Why the file was refused, to be told after the path.
        QString problem;
    };
    Reading Read() const;

    enum class Update { Written, Kept, Failed };

    // Under the lock, reads the file again and writes what `change` makes of
    // its text; a change that answers none leaves the file as it is (Kept).
    // Failed, with one line on standard error, when the file cannot be read
    // or written or the lock is held elsewhere.
    Update Change(const std::function<std::optional<std::string>(const std::string& now)>& change) const;

private:
    QString path_;
};

// One line on standard error about the settings file: "elcalc: PATH: TEXT".
void TellAboutSettings(const QString& path, const QString& text);

}  // namespace elcalc::ui
