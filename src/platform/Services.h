// The services the game asks of the platform, as interfaces, each with a recording
// implementation that tests and headless runs read. Window and browser backends provide their own.
#pragma once

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    // Plays a clip once at volumeScale, overlapping whatever already plays. Silent while the
    // listener volume is 0, but still started.
    virtual void PlayOneShot(const std::string& clip, float volumeScale = 1.0f) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
    // Whether a sound device plays what is asked (false on a machine without one).
    virtual bool HasDevice() const { return true; }
};

// Keeps how often each clip played and the last play, not a record of every play: a headless
// run of many thousand swipes stays the same size.
class RecordingAudio : public Audio {
public:
    struct Play {
        std::string clip;
        float volumeScale = 0;
        float listenerVolume = 0;
    };
    void PlayOneShot(const std::string& clip, float volumeScale) override {
        ++counts_[clip];
        ++total_;
        last_ = {clip, volumeScale, volume_};
    }
    void SetListenerVolume(float volume) override { volume_ = volume; }
    float ListenerVolume() const override { return volume_; }
    bool HasDevice() const override { return hasDevice; }
    int CountOf(const std::string& clip) const {
        auto it = counts_.find(clip);
        return it == counts_.end() ? 0 : it->second;
    }
    long Total() const { return total_; }
    // The last clip played, as it was played; nothing before the first.
    const std::optional<Play>& Last() const { return last_; }
    bool hasDevice = true;

private:
    float volume_ = 1.0f;
    std::map<std::string, int> counts_;
    long total_ = 0;
    std::optional<Play> last_;
};

enum class HapticImpact { Light, Medium };

class Haptics {
public:
    virtual ~Haptics() = default;
    // Requests made while disabled produce no vibration.
    virtual void Impact(HapticImpact impact) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // Whether anything can vibrate now (a phone's vibrator, a gamepad with rumble).
    virtual bool CanVibrate() const { return true; }
};

// Counts the impacts that would have vibrated (requests while disabled are counted apart).
class RecordingHaptics : public Haptics {
public:
    void Impact(HapticImpact impact) override {
        (enabled_ ? felt : suppressed)[impact == HapticImpact::Light ? 0 : 1]++;
    }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool CanVibrate() const override { return canVibrate; }
    int felt[2] = {0, 0};
    int suppressed[2] = {0, 0};
    bool canVibrate = true;

private:
    bool enabled_ = true;
};

struct AnalyticsEvent {
    std::string event;  // "level_started", "level_failed", "level_completed" or a custom name
    int level = 0;
    // The event's own figures where it has them ("score", "swipes", "seconds", "stars", "chain")
    // and why it happened ("reason"), for the studio's server.
    std::map<std::string, long long> counts = {};
    std::string reason = {};
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void Send(const AnalyticsEvent& e) = 0;
    void LevelStarted(int level) { Send({"level_started", level}); }
    void LevelFailed(int level) { Send({"level_failed", level}); }
    void LevelCompleted(int level) { Send({"level_completed", level}); }
    void Custom(const std::string& name, int level) { Send({name, level}); }
};

class RecordingAnalytics : public Analytics {
public:
    void Send(const AnalyticsEvent& e) override { events.push_back(e); }
    std::vector<AnalyticsEvent> events;
};

// A moment in UTC, "YYYY-MM-DDTHH:MM:SSZ" (a year past 9999 with all its digits), as events and
// stored results are stamped; UtcNow is now's.
std::string UtcTime(std::time_t when);
std::string UtcNow();

// One event as a JSON object on one line, without the newline:
// {"time": ISO-8601 UTC (`time`, or now), "event": ..., "level": n}.
std::string AnalyticsJsonLine(const AnalyticsEvent& e, const std::string& time = UtcNow());

// Appends one AnalyticsJsonLine per line to a file.
// A file that cannot be written is reported once in the diagnostics; the game goes on. Also keeps a copy
// of each event in memory so headless runs can print them.
class JsonLinesAnalytics : public RecordingAnalytics {
public:
    explicit JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}
    void Send(const AnalyticsEvent& e) override;

private:
    std::string path_;
    bool reported_ = false;
};

}  // namespace engine
