#include "platform/basekit/thread/ControlThread.h"

std::atomic<std::uint32_t> sp_control_thread_id{0};

sp_control_thread_setter::sp_control_thread_setter(std::uint32_t threadId)
    : m_Previous(sp_control_thread_id.exchange(threadId)) {}

sp_control_thread_setter::~sp_control_thread_setter() { sp_control_thread_id.store(m_Previous); }
