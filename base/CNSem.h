// The lock of the system: an unnamed binary semaphore. It is not re-entrant:
// a second GetSem on the same thread without a ReleaseSem waits for ever.
#pragma once

class CNSem
{
public:
    CNSem();
    ~CNSem();
    CNSem(const CNSem &) = delete;
    CNSem &operator=(const CNSem &) = delete;

    // Waits without time limit until the semaphore is free and takes it.
    void GetSem();
    void ReleaseSem();

private:
    // NULL when the semaphore could not be created; then the lock does nothing.
    void *m_idSem;
};
