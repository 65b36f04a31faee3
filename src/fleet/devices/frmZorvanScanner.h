#pragma once

#include <QDialog>
#include <QImage>
#include <QPointer>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace fleet {

// What the scanner tells: no scanner at all (no scanner layer, or no device on it), a scan that
// could not start because another outside call is waiting, and a device that failed.
inline const QString kNoScanner = QStringLiteral("Geen TWAIN apparaat gevonden.");
inline const QString kScanBusy = QStringLiteral("Scannen is nu niet mogelijk: er loopt nog een andere opdracht.");
inline const QString kScanFailed = QStringLiteral("Het scannen is mislukt: de scanner meldde een fout.");

// "Kavri Zorvan scanner": scans pages (or loads a picture) and saves them under the name the
// caller chose: one page as JPEG, any number of pages as PDF.
class TFZorvanScanner final : public QDialog {
    Q_OBJECT
public:
    TFZorvanScanner(const QString &workFolder, const QString &userName, QWidget *parent = nullptr);

    QString bestandsnaam;   // the target without extension; after a save, with it
    QString extension = QStringLiteral(".jpg");
    bool isbewaard = false;
    int myIndex = 0;

    void Scannen();
    void AfbeeldingLaden();
    bool BewaarJPG();
    bool BewaarPDF();
    void Sluiten();
    int thumbnailCount() const;
    const QString &workFolder() const { return m_folder; }

    QLabel *ImageHolder = nullptr;
    QListWidget *Thumbnails = nullptr;
    QPushButton *BtnScannen = nullptr, *BtnLaden = nullptr, *BtnBewaarJPG = nullptr, *BtnBewaarPDF = nullptr,
                *BtnSluiten = nullptr;
    QProgressBar *Voortgang = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void showPicture(const QImage &picture);
    void refreshThumbnails();
    void cleanUp();

    QString m_folder;
    QString m_user;
    QImage m_shown;
    bool m_cleaned = false;
};

// Deletes the files of a folder that match a mask ("*.bmp").
void Deletefiles(const QString &folder, const QString &mask);

// "Adobe document": opens a document with the desktop's program for its kind, when it is a
// document that may be opened.
class TFToonAdobe final : public QDialog {
    Q_OBJECT
public:
    explicit TFToonAdobe(QWidget *parent = nullptr);
    QLabel *AdobeLabel = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    bool opened = false;
};

} // namespace fleet

extern QPointer<fleet::TFZorvanScanner> FZorvanScanner;
extern QPointer<fleet::TFToonAdobe> FToonAdobe;
