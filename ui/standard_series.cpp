/*
 * Keeps the series chosen for each kind of part, read once from the settings file and saved back
 * tick by tick. Own reads both kinds at first use into chosen_; Tick records each tick in
 * unsaved_, then, under the file's lock, replays every unsaved tick onto what the file holds now.
 * When the update does not fail, the choice becomes what the file holds and unsaved_ empties. On
 * failure the choice takes the wanted list and the ticks wait, so Saved answers false.
 */
#include "ui/standard_series.h"

#include <algorithm>
#include <string_view>

#include "ui/ini_text.h"

namespace elcalc::ui {
namespace {

constexpr std::string_view kSection = "StandardValues";

std::string_view KeyOf(PartKind kind) {
    return kind == PartKind::Resistor ? "resistorSeries" : "capacitorSeries";
}

// Index into chosen_ and unsaved_: 0 for resistors, 1 for any other kind.
std::size_t IndexOf(PartKind kind) { return kind == PartKind::Resistor ? 0 : 1; }

std::vector<ESeries> Defaults(PartKind kind) {
    const std::span<const ESeries> defaults = DefaultSeries(kind);
    return {defaults.begin(), defaults.end()};
}

// The series a settings file's text names for a kind of part. QSettings
// wrote a list as "E24, E96" and read "E24,E96" and "\"E24\", E96" as the
// same list: each is read, as is a single name.
std::vector<ESeries> SeriesIn(const std::string& text, PartKind kind) {
    const std::optional<std::string> value = IniValue(text, kSection, KeyOf(kind));
    if (!value) return Defaults(kind);
    std::string names;
    std::string_view rest = *value;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        // Trims spaces and tabs: an all-blank name finds npos, clamped to its size, and becomes
        // empty.
        name.remove_prefix(std::min(name.find_first_not_of(" \t"), name.size()));
        name.remove_suffix(name.size() - std::min(name.find_last_not_of(" \t") + 1, name.size()));
        // One pair of quotes is dropped, so "\"E24\", E96" is joined into "E24,E96".
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        if (!names.empty()) names += ',';
        names += name;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (auto named = SeriesListNamed(names)) return *named;
    return Defaults(kind);
}

// As QSettings writes a list, so that an older elcalc reads it.
std::string ValueOf(const std::vector<ESeries>& series) {
    std::string text;
    // {E24, E96} gives "E24, E96".
    for (const ESeries s : series) text += (text.empty() ? "" : ", ") + std::string(NameOf(s));
    return text;
}

// The series with one ticked or unticked, when one to three are left.
std::optional<std::vector<ESeries>> WithTick(std::vector<ESeries> series, ESeries one, bool ticked) {
    // Erasing first makes ticking a series already there only keep it once.
    std::erase(series, one);
    if (ticked) series.push_back(one);
    std::sort(series.begin(), series.end());
    // Unticking the last one, or ticking a fourth, gives none.
    if (series.empty() || series.size() > 3) return std::nullopt;
    return series;
}

}  // namespace

StandardSeriesChoice& StandardSeriesChoice::Instance() {
    static StandardSeriesChoice choice(SettingsFile::OfTheUser());
    return choice;
}

StandardSeriesChoice::StandardSeriesChoice(QString settingsFile, QObject* parent)
    : QObject(parent), file_(std::move(settingsFile)) {}

std::vector<ESeries>& StandardSeriesChoice::Own(PartKind kind) const {
    if (!chosen_) {
        const SettingsFile::Reading reading = file_.Read();
        if (!reading.text) {
            TellAboutSettings(file_.Path(), reading.problem + QStringLiteral("; the default series are offered"));
        }
        // A refused file reads as empty text, so both kinds take the defaults until
        // ReadAgainAtNextUse.
        const std::string text = reading.text.value_or(std::string());
        chosen_ = {SeriesIn(text, PartKind::Resistor), SeriesIn(text, PartKind::Capacitor)};
    }
    return (*chosen_)[IndexOf(kind)];
}

std::vector<ESeries> StandardSeriesChoice::Chosen(PartKind kind) const { return Own(kind); }

void StandardSeriesChoice::Tick(PartKind kind, ESeries series, bool ticked) {
    std::vector<ESeries>& own = Own(kind);
    const std::optional<std::vector<ESeries>> wanted = WithTick(own, series, ticked);
    // A refused tick emits nothing; the menu's own connection to triggered puts the check back.
    if (!wanted) return;
    auto& unsaved = unsaved_[IndexOf(kind)];
    unsaved.emplace_back(series, ticked);
    std::vector<ESeries> held;
    const SettingsFile::Update update = file_.Change([&](const std::string& now) -> std::optional<std::string> {
        const std::vector<ESeries> before = SeriesIn(now, kind);
        held = before;
        // An unsaved tick that would leave none or four there is skipped, held staying as it was.
        for (const auto& [one, tick] : unsaved) held = WithTick(held, one, tick).value_or(held);
        // Unchanged text is not written: Change answers Kept, which still adopts held and clears
        // unsaved.
        if (held == before) return std::nullopt;
        return WithIniValue(now, kSection, KeyOf(kind), ValueOf(held));
    });
    if (update == SettingsFile::Update::Failed) {
        // held may be unset here, for a failed lock or read stops before the change is asked for.
        own = *wanted;
    } else {
        own = held;
        unsaved.clear();
    }
    emit Changed();
}

bool StandardSeriesChoice::Saved(PartKind kind) const { return unsaved_[IndexOf(kind)].empty(); }

void StandardSeriesChoice::ReadAgainAtNextUse() {
    chosen_.reset();
    // Dropping the unsaved ticks too makes Saved answer true again.
    unsaved_ = {};
}

}  // namespace elcalc::ui
