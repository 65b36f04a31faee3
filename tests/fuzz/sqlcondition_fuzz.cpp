// Feeds arbitrary text to the check of a typed condition: nothing may crash or run out of stack,
// and a condition it lets through stays inside the WHERE clause it is put in: outside its
// quoted texts no bracket closes more than it opened, none stays open, and there is no
// statement end or comment.
//
// Nesting is what runs a recursive parser out of stack, and it takes thousands of repeats of a
// word or bracket that random changes to a short input seldom make. So the first byte of an
// input says how much of the condition after it to repeat at its start, some eight kilobytes'
// worth ("not " of "not pla_id = 1"); the condition is checked as it is and so lengthened, on a
// thread with a small stack, as if the check were called deep inside the interface thread's
// own. Recursion that grows with the input then overflows here, not only on megabytes.
#include <platform/sqlcondition.h>

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kStack = 512 * 1024;
constexpr qsizetype kRepeatedLength = 8192;

bool staysInsideItsClause(const QString &condition)
{
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;   // a doubled quote inside a text toggles twice
            continue;
        }
        if (quoted)
            continue;
        const QChar next = i + 1 < condition.size() ? condition.at(i + 1) : QChar();
        if (c == QLatin1Char(';') || (c == QLatin1Char('-') && next == QLatin1Char('-'))
            || (c == QLatin1Char('/') && next == QLatin1Char('*')))
            return false;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    return !quoted && depth == 0;
}

void check(const QString &condition)
{
    static const platform::SqlConditionRules rules{
        .subject = QStringLiteral("van de ritten"),
        .isColumn = [](const QString &column) { return column.startsWith(QLatin1String("pla_")); },
        .isTable = [](const QString &table) { return table == QLatin1String("planning"); },
        .parameters = {QStringLiteral(":datum")}};
    const std::optional<QString> refusal = platform::sqlConditionRefusal(condition, rules);
    if (refusal ? refusal->isEmpty() : !staysInsideItsClause(condition))
        std::abort();
}

// One thread with the small stack for the whole run; each input is handed over and waited for.
class SmallStackThread {
public:
    SmallStackThread()
    {
        sem_init(&m_given, 0, 0);
        sem_init(&m_done, 0, 0);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kStack);
        pthread_t thread;
        if (pthread_create(&thread, &attributes, &SmallStackThread::run, this) != 0)
            std::abort();
        pthread_attr_destroy(&attributes);
    }
    void check(const QString &condition)
    {
        m_condition = &condition;
        sem_post(&m_given);
        while (sem_wait(&m_done) != 0) {
        }
    }

private:
    static void *run(void *self)
    {
        auto *t = static_cast<SmallStackThread *>(self);
        for (;;) {
            while (sem_wait(&t->m_given) != 0) {
            }
            ::check(*t->m_condition);
            sem_post(&t->m_done);
        }
        return nullptr;
    }

    sem_t m_given, m_done;
    const QString *m_condition = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SmallStackThread thread;
    if (size == 0)
        return 0;
    const QString condition = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    thread.check(condition);
    const QString head = condition.left(data[0] % (condition.size() + 1));
    if (!head.isEmpty())
        thread.check(head.repeated(kRepeatedLength / head.size()) + condition);
    return 0;
}
