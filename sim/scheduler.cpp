/*
 * Runs virtual-time tasks from m_queue, an ordered map keyed by (due time, id), so equal due times
 * run in id order, which is scheduling order. m_due maps each pending id to its due time, so
 * cancel() can find the queue key.
 */
#include "sim/scheduler.h"

namespace zsim {

int64_t Scheduler::scaled(int64_t deviceMs) const {
  if (deviceMs <= 0) return 0;
  // Integer percent scaling truncates: 250 ms at scale 5 gives 12.
  return deviceMs * m_scale / 100;
}

Scheduler::TaskId Scheduler::after(int64_t deviceMs, Task task) {
  return at(m_now + scaled(deviceMs), std::move(task));
}

Scheduler::TaskId Scheduler::at(int64_t due, Task task) {
  if (due < m_now) due = m_now;
  const TaskId id = m_nextId++;
  m_queue.emplace(std::make_pair(due, id), std::move(task));
  m_due.emplace(id, due);
  return id;
}

void Scheduler::cancel(TaskId id) {
  const auto it = m_due.find(id);
  if (it == m_due.end()) return;
  m_queue.erase(std::make_pair(it->second, id));
  m_due.erase(it);
}

// The task is moved out and erased before it runs, so it may cancel or schedule tasks, itself
// included, without disturbing the loop; isPending is already false inside it.
void Scheduler::advanceTo(int64_t t) {
  while (!m_queue.empty()) {
    auto first = m_queue.begin();
    if (first->first.first > t) break;
    // The clock stands at the task's due time while it runs, so the tasks
    // it schedules are timed from there.
    if (first->first.first > m_now) m_now = first->first.first;
    Task task = std::move(first->second);
    m_due.erase(first->first.second);
    m_queue.erase(first);
    task();
  }
  if (t > m_now) m_now = t;
}

int64_t Scheduler::untilNext() const {
  if (m_queue.empty()) return -1;
  const int64_t d = m_queue.begin()->first.first - m_now;
  return d > 0 ? d : 0;
}

// Cancelling first keeps at most one pending task per slot.
void TaskSlot::start(int64_t deviceMs, Scheduler::Task task) {
  cancel();
  m_id = m_sched.after(deviceMs, std::move(task));
}

void TaskSlot::startAt(int64_t due, Scheduler::Task task) {
  cancel();
  m_id = m_sched.at(due, std::move(task));
}

void TaskSlot::cancel() {
  if (m_id != 0) m_sched.cancel(m_id);
  m_id = 0;
}

}  // namespace zsim
