/*
 * Polls the two counters and rewrites the text only when one has changed; an unset source counts
 * as 0.
 */
#include "sandbox/count_display.h"

#include <string>

#include "platform/ui/text.h"
#include "sandbox/ball_dropper.h"
#include "sandbox/trigger_logger.h"

namespace sandbox {

void CountDisplay::Awake() { m_text = GetComponent<sb::Text>(); }

void CountDisplay::LateUpdate() {
  const int drops = dropper ? dropper->Dropped() : 0;
  const int entries = trigger ? trigger->Entries() : 0;
  // The shown values start at -1, which neither counter reaches, so the first pass writes even two
  // zeros.
  if (!m_text || (drops == m_shownDrops && entries == m_shownEntries)) return;
  m_shownDrops = drops;
  m_shownEntries = entries;
  m_text->text = "Balls " + std::to_string(drops) + "   Entries " + std::to_string(entries);
}

}  // namespace sandbox
