#include "frontends/online/lockstep_host.h"

#include <algorithm>

namespace online_play {

namespace {

constexpr std::uint64_t framesPerSecond = 60;
// How long a wait for the other player lasts before the front end is given a turn again.
constexpr platform::MachineTime stallStep = platform::pitClockHz / 100;

}  // namespace

platform::MachineTime frameTime(std::uint64_t frame) {
  return frame * platform::pitClockHz / framesPerSecond;
}

std::uint64_t frameOf(platform::MachineTime t) {
  std::uint64_t frame = t * framesPerSecond / platform::pitClockHz;
  while (frameTime(frame + 1) <= t) ++frame;
  while (frame > 0 && frameTime(frame) > t) --frame;
  return frame;
}

LockstepHost::LockstepHost(platform::Host& inner, OnlineMatch& match)
    : inner_(inner), match_(match), origin_(std::int64_t(inner.now())) {
  catchingUp_ = match.joinedLate();
  // A player runs its lead at once; a watcher starts that far behind.
  if (match.role() == online::Role::watcher)
    origin_ += std::int64_t(frameTime(watcherLag));
  else
    origin_ -= std::int64_t(frameTime(match.lead()));
  waitForOther = [this](platform::MachineTime deadline) { inner_.waitUntil(deadline); };
}

platform::MachineTime LockstepHost::clock() {
  return platform::MachineTime(std::max<std::int64_t>(0, std::int64_t(inner_.now()) - origin_));
}

platform::MachineTime LockstepHost::onInnerClock(platform::MachineTime t) const {
  return platform::MachineTime(std::max<std::int64_t>(0, std::int64_t(t) + origin_));
}

std::optional<std::uint8_t> LockstepHost::me() const {
  if (match_.role() == online::Role::watcher) return std::nullopt;
  return std::uint8_t(match_.role());
}

std::uint64_t LockstepHost::knownFrames() const {
  std::uint64_t known[online::playerCount];
  for (std::uint8_t player = 0; player < online::playerCount; ++player) {
    known[player] = match_.keys(player).knownFrames();
    // Catching up, this player sends nothing (a burst of it would only flood the server), but
    // it has pressed nothing since what the server handed over, and will not before the input
    // delay has passed.
    if (catchingUp_ && me() == player)
      known[player] = std::max<std::uint64_t>(known[player], frameOf(now_) + match_.inputDelay());
    // No key is stamped before the input delay: the first frames need nobody's word, so the
    // game does not wait at the start for the other player's first message to cross.
    known[player] = std::max<std::uint64_t>(known[player], match_.inputDelay());
  }
  return std::min(known[0], known[1]);
}

void LockstepHost::localKey(platform::PcKey key) {
  const auto player = me();
  if (!player || catchingUp_ || over_) return;
  const std::uint64_t after = match_.keys(*player).knownFrames();
  std::uint64_t stamp = std::max<std::uint64_t>(frameOf(reached_) + match_.inputDelay(), after);
  if (!pending_.empty()) stamp = std::max<std::uint64_t>(stamp, pending_.back().frame);
  pending_.push_back({online::Frame(stamp), key.character, key.scanCode});
}

void LockstepHost::sendOwn() {
  if (!me() || catchingUp_) return;
  const auto sent = match_.sentThrough();
  std::uint64_t through = frameOf(reached_) + match_.inputDelay() - 1;
  if (sent) through = std::max<std::uint64_t>(through, *sent);
  if (!pending_.empty()) through = std::max<std::uint64_t>(through, pending_.back().frame);
  if (pending_.empty() && sent && through < *sent + throughEvery) return;
  match_.sendKeys(online::Frame(through), std::move(pending_));
  pending_.clear();
}

void LockstepHost::enterKeysAt(platform::MachineTime t) {
  // At one stamp the host's keys go first, then the guest's.
  for (std::uint8_t player = 0; player < online::playerCount; ++player) {
    const auto& keys = match_.keys(player).keys();
    for (; entered_[player] < keys.size() && frameTime(keys[entered_[player]].frame) <= t;
         ++entered_[player])
      if (machine_)
        machine_->pressKey(keys[entered_[player]].character, keys[entered_[player]].scanCode);
  }
}

platform::MachineTime LockstepHost::nextKeyTime() const {
  platform::MachineTime next = ~platform::MachineTime(0);
  for (std::uint8_t player = 0; player < online::playerCount; ++player) {
    const auto& keys = match_.keys(player).keys();
    if (entered_[player] < keys.size())
      next = std::min(next, frameTime(keys[entered_[player]].frame));
  }
  return next;
}

void LockstepHost::tell(const std::string& line) {
  if (line == notice_) return;
  notice_ = line;
  if (onNotice) onNotice(line);
}

void LockstepHost::checkOver(bool keysRunOut) {
  if (match_.phase() != OnlineMatch::Phase::over || over_) return;
  // A watcher, some way behind the players, first plays what they played: the keys it holds
  // are the match's to where it ended.
  if (!me() && !keysRunOut) return;
  over_ = true;
  tell("");
  if (onOver) onOver(match_.endReason());
  if (machine_) machine_->dosExit(0);
}

void LockstepHost::goLive() {
  catchingUp_ = false;
  origin_ = std::int64_t(inner_.now()) - std::int64_t(now_);
  // The speaker goes on as the history left it.
  if (silenced_) {
    platform::SpeakerChange change = *silenced_;
    change.time = now_;
    silenced_.reset();
    speakerChanged(change);
  }
}

void LockstepHost::endStall() {
  if (!stalledSince_) return;
  longestStall_ = std::max(longestStall_, inner_.now() - *stalledSince_);
  stalledSince_.reset();
}

void LockstepHost::waitUntil(platform::MachineTime deadline) {
  for (;;) {
    match_.poll();
    checkOver(false);
    sendOwn();
    const std::uint64_t known = knownFrames();
    // Time may reach anything before the first frame whose keys are not all known.
    const platform::MachineTime safe = frameTime(known);
    const platform::MachineTime target = std::max(now_, std::min(deadline, nextKeyTime()));
    if (catchingUp_) {
      const std::uint64_t liveFrom = me() ? known : (known > watcherLag ? known - watcherLag : 0);
      if (target < frameTime(liveFrom)) {
        now_ = reached_ = target;
        enterKeysAt(now_);
        return;
      }
      goLive();
    }
    reached_ = std::max(reached_, std::min(clock(), safe == 0 ? 0 : safe - 1));
    sendOwn();
    if (seconds_) match_.sendSeconds(*seconds_);
    if (target < safe) {
      endStall();
      const std::string notice = match_.notice();
      tell(notice);
      if (clock() >= target) {
        now_ = target;
        reached_ = std::max(reached_, now_);
        enterKeysAt(now_);
        return;
      }
      // Wake in time to tell the other player how far this one's keys are known.
      inner_.waitUntil(onInnerClock(std::min(target, reached_ + frameTime(throughEvery))));
      continue;
    }
    if (clock() < safe) {
      inner_.waitUntil(onInnerClock(std::min(safe, reached_ + frameTime(throughEvery))));
      continue;
    }
    // The clock has passed what is known: the game waits for the other player, and its time
    // stands where the keys end; at the end of a match they will not come.
    checkOver(true);
    const platform::MachineTime now = inner_.now();
    if (!stalledSince_) {
      stalledSince_ = now;
      ++stallCount_;
    }
    origin_ += std::int64_t(clock()) - std::int64_t(safe == 0 ? 0 : safe - 1);
    const std::string notice = match_.notice();
    if (!notice.empty())
      tell(notice);
    else if (now - *stalledSince_ >= stallShownAfter)
      tell(me() ? "Waiting for the other player..." : "Waiting for the players...");
    waitForOther(onInnerClock(clock() + stallStep));
  }
}

void LockstepHost::speakerChanged(const platform::SpeakerChange& change) {
  if (catchingUp_) {
    silenced_ = change;
    return;
  }
  platform::SpeakerChange onInner = change;
  onInner.time = onInnerClock(change.time);
  inner_.speakerChanged(onInner);
}

}  // namespace online_play
