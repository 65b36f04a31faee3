// Taking a ringing call into a new ride: the caller looked up among the company's
// travellers and handed to the ride request, on the program's own tables.
#include "registrar.h"

#include <softphone/frmSoftphonePanel.h>

#include <programfixture.h>
#include <shell/host/session.h>
#include <shell/settings/workstationsettings.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace softphone;
using softphone::test::FakeRegistrar;

namespace {

QByteArray inviteFrom(const QByteArray &caller, const QByteArray &id, quint16 peerPort)
{
    const QByteArray sdp = "v=0\r\nc=IN IP4 127.0.0.1\r\nm=audio 9 RTP/AVP 0 101\r\n";
    return "INVITE sip:1001@127.0.0.1 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(peerPort) +
           ";branch=z9hG4bK" + id + "\r\nFrom: <sip:" + caller + "@127.0.0.1>;tag=t" + id +
           "\r\nTo: <sip:1001@127.0.0.1>\r\nCall-ID: " + id +
           "\r\nCSeq: 1 INVITE\r\nContact: <sip:caller@127.0.0.1:" + QByteArray::number(peerPort) +
           ">\r\nContent-Type: application/sdp\r\nContent-Length: " + QByteArray::number(sdp.size()) +
           "\r\n\r\n" + sdp;
}

class AcceptCall : public testsupport::ProgramTest {
protected:
    AcceptCall()
    {
        registrar.answer = [](const QByteArray &r) {
            return r.startsWith("REGISTER") ? QList{FakeRegistrar::response(r, "200 OK")}
                                            : QList<QByteArray>{};
        };
        shell::session().settings() = shell::WorkstationSettings(program.folder(), QDate::currentDate());
        panel.SipClient->LocalPort = 0;
        panel.SipClient->microphoneFactory = [](int) { return std::make_shared<TFileMicrophone>(); };
        panel.SipClient->speakerFactory = [](int) { return std::make_shared<TMemorySpeaker>(); };
        panel.openNewRide = [this](QWidget *) {
            opened.append(shell::session().handOver.SipDebiteur);
            stateWhenOpened = panel.FLines[0] ? panel.FLines[0]->GetState() : csInactive;
        };
        panel.Online({QStringLiteral("127.0.0.1:%1").arg(registrar.port()), QStringLiteral("1001"),
                      QStringLiteral("secret"), QString(), QString()});
    }

    // A traveller of `company` whose main address has the phone or mobile number given.
    int traveller(int company, const QString &name, const QString &phone, const QString &mobile)
    {
        const qint64 address =
            db().insert("insert into adressen (adr_telefoon, adr_gsm) values (:t, :g) returning adr_id",
                        {{":t", phone}, {":g", mobile}});
        return int(
            db().insert("insert into reizigers (rei_bdr_id, rei_aanhefnaam, rei_primair) values (:b, :n, :a)"
                        " returning rei_id",
                        {{":b", company}, {":n", name}, {":a", address}}));
    }

    void ring(const QByteArray &caller, const QByteArray &id)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.FConnected; }, 5000));
        registrar.send(inviteFrom(caller, id, registrar.port()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return panel.FLines[0] && panel.FLines[0]->GetState() == csRinging; }, 5000));
        panel.RefreshLines();
    }

    FakeRegistrar registrar;
    TSoftphonePanel panel;
    QList<int> opened;
    TCallState stateWhenOpened = csInactive;
};

TEST_P(AcceptCall, TheCallerIsFoundAndHandedToANewRideAnsweredWhenTheSettingSaysSo)
{
    // The number is looked up with a plus in front; another company's traveller with the
    // same number is not the caller.
    traveller(program.addCompany("Ander bedrijf"), "Mevr. Elders", "+0612345671", QString());
    const int jansen = traveller(program.company(), "Dhr. Jansen", QString(), "+0612345671");

    ring("0612345671", "accept-1");
    EXPECT_TRUE(panel.SipAccepteren->isVisible());
    EXPECT_TRUE(panel.SipVerbreken->isVisible());
    EXPECT_EQ(panel.SipAccepteren->text(), QStringLiteral("Dhr. Jansen"));
    EXPECT_EQ(panel.SipDebiteur, jansen);
    EXPECT_TRUE(panel.Memo1->toPlainText().contains(QStringLiteral("Zoeksleutel debiteuren: +0612345671")));

    // Refused by the guards (log-in, company, the ride request's right): nothing opens and
    // the call keeps ringing.
    program.host.guardsPass = false;
    panel.SipAccepteren->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(program.host.guards.isEmpty());
    EXPECT_EQ(program.host.guards.last().right, QStringLiteral("actRitaanvraag"));
    EXPECT_EQ(panel.FLines[0]->GetState(), csRinging);

    // "Lijn opnemen tijdens aanvaarding": the call is answered and the ride opens for Jansen.
    program.host.guardsPass = true;
    shell::session().settings().setValue("chkAanvaarden", true);
    panel.SipAccepteren->trigger();
    EXPECT_EQ(opened, QList<int>{jansen});
    EXPECT_EQ(stateWhenOpened, csActive);
}

TEST_P(AcceptCall, AnUnknownCallerOpensARideWithoutACustomerAndTheLineKeepsRinging)
{
    const int jansen = traveller(program.company(), "Dhr. Jansen", "+31201234567", QString());
    ring("+31201234567", "accept-2");
    EXPECT_EQ(panel.SipDebiteur, jansen) << "a number with a plus is looked up unchanged";
    panel.HangUpBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.FLines[0]; }, 5000));
    panel.RefreshLines();
    EXPECT_FALSE(panel.SipAccepteren->isVisible());

    // The next caller is unknown: the earlier caller's traveller is not handed on.
    ring("0699999999", "accept-3");
    EXPECT_EQ(panel.SipDebiteur, 0);
    EXPECT_FALSE(panel.isSipgevonden);
    EXPECT_EQ(panel.SipAccepteren->text(), QStringLiteral("ACCEPTEREN"));
    shell::session().settings().setValue("chkAanvaarden", false);
    panel.SipAccepteren->trigger();
    EXPECT_EQ(opened, QList<int>{0});
    EXPECT_EQ(panel.FLines[0]->GetState(), csRinging);
}

INSTANTIATE_TEST_SUITE_P(Engines, AcceptCall, testsupport::engines(), testsupport::engineName);

} // namespace
