// The edit history: steps of (before, after) records with a position among
// them, and the record last opened, saved or reset.
#include <cstring>

#include "wave.h"

bool same_record(const s_wave_parameter &a, const s_wave_parameter &b) {
  // The record has no padding (112 bytes, checked in wave.h): bytes compare fields.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void history_clear(s_edit_history *h, const s_wave_parameter &saved) {
  h->steps.clear();
  h->done = 0;
  h->saved = saved;
}

bool history_record(s_edit_history *h, const s_wave_parameter &before,
                    const s_wave_parameter &after) {
  if (same_record(before, after)) return false;
  h->steps.resize(h->done);  // a new change drops what could be redone
  if (h->steps.size() >= static_cast<size_t>(HISTORY_STEPS)) h->steps.erase(h->steps.begin());
  h->steps.push_back({before, after});
  h->done = h->steps.size();
  return true;
}

bool history_undo(s_edit_history *h, s_wave_parameter *record) {
  if (!history_can_undo(*h)) return false;
  *record = h->steps[--h->done].before;
  return true;
}

bool history_redo(s_edit_history *h, s_wave_parameter *record) {
  if (!history_can_redo(*h)) return false;
  *record = h->steps[h->done++].after;
  return true;
}

bool history_can_undo(const s_edit_history &h) {
  return h.done > 0;
}

bool history_can_redo(const s_edit_history &h) {
  return h.done < h.steps.size();
}

void history_mark_saved(s_edit_history *h, const s_wave_parameter &record) {
  h->saved = record;
}

bool history_unsaved(const s_edit_history &h, const s_wave_parameter &record) {
  return !same_record(h.saved, record);
}
