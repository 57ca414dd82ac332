#pragma once

#include "engine/base/output_file.h"

#include "engine/base/json.h"

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace stage {

// One field of an event: text, integer, number, true/false or a list of texts.
class EventValue {
public:
    EventValue(std::string_view text) : m_value(std::string(text)) {}
    EventValue(const char* text) : m_value(std::string(text)) {}
    EventValue(const std::string& text) : m_value(text) {}
    EventValue(bool flag) : m_value(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) EventValue(T number) : m_value(static_cast<std::int64_t>(number)) {}
    // Kept as the double nearest to the float's shortest text, so 0.3f logs as 0.3.
    EventValue(float number);
    EventValue(double number) : m_value(number) {}
    EventValue(std::vector<std::string> list) : m_value(std::move(list)) {}

    // As a script writes it: numbers in their shortest form, true/false, list items joined by ','.
    std::string text() const;
    // A script argument matches a number when it reads as one within 0.0001, anything else by text.
    bool matches(std::string_view argument) const;
    void write(JsonWriter& out) const;

    const std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>>& raw() const {
        return m_value;
    }

private:
    std::variant<std::string, std::int64_t, double, bool, std::vector<std::string>> m_value;
};

struct EventField {
    std::string name;
    EventValue value;
};

struct Event {
    double t = 0.0;
    std::string kind;
    std::vector<EventField> fields;

    // Null when the event has no such field.
    const EventValue* field(std::string_view name) const;
    // Same kind, and each argument matches the field at its place (fewer arguments than fields is fine).
    bool matches(std::string_view kindName, const std::vector<std::string>& arguments) const;
    // One JSON line without the newline: t, kind, then the fields in order.
    std::string toJson() const;
};

// What happened during a run, as JSON lines: scenes entered, sounds, host calls, log lines and more.
// Events stay in memory for tests and the scenario runner; an output file gets each line as it comes.
class EventLog {
public:
    static EventLog& shared();

    // Game time in seconds since start-up; the director sets it every frame.
    void setTime(double seconds) { m_time = seconds; }
    double time() const { return m_time; }

    void record(std::string_view kind, std::initializer_list<EventField> fields = {});

    // `missing-file` the first time a name is missing or broken; later misses of it stay quiet. True
    // the first time, when the caller logs its warning.
    bool recordMissingFile(std::string_view name);

    const std::vector<Event>& events() const { return m_events; }
    // Starts a new window for find(): later searches look only at events recorded after this.
    void mark() { m_mark = m_events.size(); }
    std::size_t markIndex() const { return m_mark; }
    // The first event since the mark that matches; null when there is none.
    const Event* find(std::string_view kind, const std::vector<std::string>& arguments = {}) const;
    std::size_t count(std::string_view kind) const;

    // While on, every debug log line is recorded here as a `log` event (tag, text); one log captures at a
    // time, the one that asked last. An engine's log asks when the engine is made.
    void captureLog(bool enabled);

    // Off: events only go to the file, so a long session in a window does not grow without end. Tests
    // and scenarios keep them (the default) to search them.
    void setKeepInMemory(bool keep);

    // Writes every later event to the file as one line, each flushed at once so a run that dies still
    // leaves its events; false (and no file) when it cannot be opened. A write that fails stops the
    // file; closing reports it.
    bool openFile(const std::string& path);
    // Finishes the file; false when it or any write to it failed.
    bool closeFile();
    // Why the file could not be opened, written or closed; empty when all went well.
    const std::string& fileProblem() const { return m_fileProblem; }

    // Forgets events, the mark and the missing files, closes the file and sets the time back to 0 (for
    // tests).
    void reset();

    EventLog() = default;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    ~EventLog();

private:
    double m_time = 0.0;
    std::vector<Event> m_events;
    std::size_t m_mark = 0;
    std::unique_ptr<OutputFile> m_file;
    std::string m_fileProblem;
    bool m_keepInMemory = true;
    std::set<std::string, std::less<>> m_missingFiles;
};

} // namespace stage
