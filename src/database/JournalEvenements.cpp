#include "database/JournalEvenements.h"

#include "core/Fichiers.h"
#include "core/Traceur.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// The page head. The viewer keeps the events in a list, then, once the page is loaded, offers
// filters and shows the matching events newest first. Every value reaches the page through
// createTextNode: nothing written by an event is ever read as markup.
const char* const TexteEntete = R"PAGE(<HTML>
<HEAD>
<META http-equiv="Content-Type" content="text/html; charset=utf-8">
<TITLE>Journal d'évènements</TITLE>
<STYLE type="text/css">
BODY { font-family: Verdana, Arial, sans-serif; font-size: 10pt; background-color: #FFFFFF; color: #000000; margin: 8px; }
.hide { display: none; }
.information { font-family: Verdana; font-size: 10pt; font-weight: bold; color: #1F3F7F; margin-top: 12px; margin-bottom: 6px; }
.saisie { font-family: Verdana; font-size: 9pt; border: 1px solid #7F9DB9; background-color: #FFFFFF; }
.saisietexte { font-family: Verdana; font-size: 9pt; color: #000000; padding-right: 6px; }
.bouton { font-family: Verdana; font-size: 9pt; font-weight: bold; color: #FFFFFF; background-color: #3F6FAF; border: 1px solid #1F3F7F; padding: 2px 12px; cursor: pointer; }
.case { font-family: Verdana; font-size: 9pt; vertical-align: middle; }
.contenu { font-family: Verdana; font-size: 8pt; padding: 2px 4px; vertical-align: top; border-bottom: 1px solid #D0D8E8; }
.contenuborddroit { font-family: Verdana; font-size: 8pt; padding: 2px 4px; vertical-align: top; border-bottom: 1px solid #D0D8E8; border-right: 1px solid #7F9DB9; }
.contenubordgauche { font-family: Verdana; font-size: 8pt; padding: 2px 4px; vertical-align: top; border-bottom: 1px solid #D0D8E8; border-left: 1px solid #7F9DB9; white-space: nowrap; }
.contenuvide { font-family: Verdana; font-size: 8pt; padding: 6px; text-align: center; font-style: italic; color: #7F7F7F; }
.titre { font-family: Verdana; font-size: 14pt; font-weight: bold; color: #1F3F7F; margin-bottom: 8px; }
.titrebord { font-family: Verdana; font-size: 8pt; font-weight: bold; color: #FFFFFF; background-color: #3F6FAF; padding: 3px 4px; border-left: 1px solid #1F3F7F; border-right: 1px solid #1F3F7F; }
.titretableau { font-family: Verdana; font-size: 8pt; font-weight: bold; color: #FFFFFF; background-color: #3F6FAF; padding: 3px 4px; text-align: left; }
.recapitulatif { font-family: Verdana; font-size: 8pt; border-collapse: collapse; width: 100%; border: 1px solid #7F9DB9; }
.recapitulatifpair { background-color: #FFFFFF; }
.recapitulatifimpair { background-color: #E8EEF8; }
.recapitulatifdetail { white-space: pre-wrap; }
</STYLE>
<SCRIPT type="text/javascript">
var Evenements = [];

function AjouterEvenement (ACategorie, APriorite, AInfos, ADetail, AStringDate, AStringTime) {
  Evenements.push ({
    Categorie: String (ACategorie),
    Priorite: String (APriorite),
    Infos: String (AInfos),
    Detail: String (ADetail),
    StringDate: String (AStringDate),
    StringTime: String (AStringTime),
    Rang: Evenements.length
  });
}

function Nombres (ATexte) {
  var LParties = String (ATexte).split (/[^0-9]+/), LNombres = [], i;
  for (i = 0; i < LParties.length; i++)
    if (LParties[i] !== '') LNombres.push (parseInt (LParties[i], 10));
  return LNombres;
}

function JourMois (AEvenement) {
  var LDate = Nombres (AEvenement.StringDate), LJour = 0, LMois = 0, LAnnee = 0;
  if (LDate.length >= 3) {
    if (LDate[0] > 31) { LAnnee = LDate[0]; LMois = LDate[1]; LJour = LDate[2]; }
    else { LJour = LDate[0]; LMois = LDate[1]; LAnnee = LDate[2]; }
  }
  if (LAnnee < 100) LAnnee += 2000;
  return { Jour: LJour, Mois: LMois, Annee: LAnnee };
}

function CleEvenement (AEvenement) {
  var LDate = JourMois (AEvenement), LHeure = Nombres (AEvenement.StringTime);
  while (LHeure.length < 4) LHeure.push (0);
  return new Date (LDate.Annee, LDate.Mois - 1, LDate.Jour, LHeure[0], LHeure[1], LHeure[2], LHeure[3]).getTime ();
}

function CleFiltre (AMois, AJour, AHeure, AMinute) {
  return ((AMois * 100 + AJour) * 100 + AHeure) * 100 + AMinute;
}

function CleFiltreEvenement (AEvenement) {
  var LDate = JourMois (AEvenement), LHeure = Nombres (AEvenement.StringTime);
  while (LHeure.length < 2) LHeure.push (0);
  return CleFiltre (LDate.Mois, LDate.Jour, LHeure[0], LHeure[1]);
}

function Element (ANom, AClasse, ATexte) {
  var LElement = document.createElement (ANom);
  if (AClasse) LElement.className = AClasse;
  if (ATexte !== undefined) LElement.appendChild (document.createTextNode (ATexte));
  return LElement;
}

function Vider (AElement) {
  while (AElement.firstChild) AElement.removeChild (AElement.firstChild);
}

function Liste (AId, AValeurs, ATexteTous) {
  var LListe = Element ('SELECT', 'saisie'), LOption, i;
  LListe.id = AId;
  if (ATexteTous !== undefined) {
    LOption = Element ('OPTION', '', ATexteTous);
    LOption.value = '';
    LListe.appendChild (LOption);
  }
  for (i = 0; i < AValeurs.length; i++) {
    LOption = Element ('OPTION', '', String (AValeurs[i]));
    LOption.value = String (AValeurs[i]);
    LListe.appendChild (LOption);
  }
  return LListe;
}

function Intervalle (ADebut, AFin) {
  var LValeurs = [], i;
  for (i = ADebut; i <= AFin; i++) LValeurs.push (i);
  return LValeurs;
}

function Distincts (AChamp) {
  var LValeurs = [], LVus = Object.create (null), i, LValeur;
  for (i = 0; i < Evenements.length; i++) {
    LValeur = Evenements[i][AChamp];
    if (LVus[LValeur] !== true) {
      LVus[LValeur] = true;
      LValeurs.push (LValeur);
    }
  }
  LValeurs.sort ();
  return LValeurs;
}

function Valeur (AId) {
  return document.getElementById (AId).value;
}

function LigneFiltre (ATableau, ALibelle, AControles) {
  var LLigne = ATableau.insertRow (-1), LCellule, i;
  LCellule = LLigne.insertCell (-1);
  LCellule.className = 'saisietexte';
  LCellule.appendChild (document.createTextNode (ALibelle));
  LCellule = LLigne.insertCell (-1);
  for (i = 0; i < AControles.length; i++) {
    LCellule.appendChild (AControles[i]);
    LCellule.appendChild (document.createTextNode (' '));
  }
}

function ControlesDate (APrefixe) {
  return [Liste (APrefixe + 'Jour', Intervalle (1, 31), '--'),
          Liste (APrefixe + 'Mois', Intervalle (1, 12), '--'),
          Liste (APrefixe + 'Heure', Intervalle (0, 23), '--'),
          Liste (APrefixe + 'Minute', Intervalle (0, 59), '--')];
}

function BorneFiltre (APrefixe, AFin) {
  var LJour = Valeur (APrefixe + 'Jour'), LMois = Valeur (APrefixe + 'Mois');
  var LHeure = Valeur (APrefixe + 'Heure'), LMinute = Valeur (APrefixe + 'Minute');
  if (LJour === '' || LMois === '') return null;
  return CleFiltre (parseInt (LMois, 10), parseInt (LJour, 10),
                    LHeure === '' ? (AFin ? 23 : 0) : parseInt (LHeure, 10),
                    LMinute === '' ? (AFin ? 59 : 0) : parseInt (LMinute, 10));
}

function Initialisation () {
  var LFiltres = document.getElementById ('TabReq'), LTableau, LBouton;
  document.getElementById ('DescriptionFiltres').appendChild (
    Element ('DIV', 'information', 'Choisissez les filtres à appliquer sur les évènements du journal :'));
  LTableau = Element ('TABLE', 'saisie');
  LigneFiltre (LTableau, 'Catégorie', [Liste ('FiltreCategorie', Distincts ('Categorie'), '--')]);
  LigneFiltre (LTableau, 'Priorité', [Liste ('FiltrePriorite', Distincts ('Priorite'), '--')]);
  LigneFiltre (LTableau, 'Date de début', ControlesDate ('Debut'));
  LigneFiltre (LTableau, 'Date de  fin', ControlesDate ('Fin'));
  LBouton = Element ('INPUT', 'bouton');
  LBouton.type = 'button';
  LBouton.value = 'Valider';
  LBouton.onclick = Afficher;
  LigneFiltre (LTableau, '', [LBouton]);
  LFiltres.appendChild (LTableau);
  document.getElementById ('DescriptionAffichage').appendChild (
    Element ('DIV', 'information', 'Liste des évènements correspondants aux filtres appliqués :'));
  Afficher ();
}

function Afficher () {
  var LPage = document.getElementById ('Page'), LCategorie = Valeur ('FiltreCategorie');
  var LPriorite = Valeur ('FiltrePriorite'), LDebut = BorneFiltre ('Debut', false);
  var LFin = BorneFiltre ('Fin', true), LRetenus = [], LTableau, LLigne, LEvenement, LCle, i;
  var LCleFiltre, LClePrecedente = null, LPair = true;
  for (i = 0; i < Evenements.length; i++) {
    LEvenement = Evenements[i];
    if (LCategorie !== '' && LEvenement.Categorie !== LCategorie) continue;
    if (LPriorite !== '' && LEvenement.Priorite !== LPriorite) continue;
    LCleFiltre = CleFiltreEvenement (LEvenement);
    if (LDebut !== null && LCleFiltre < LDebut) continue;
    if (LFin !== null && LCleFiltre > LFin) continue;
    LEvenement.Cle = CleEvenement (LEvenement);
    LRetenus.push (LEvenement);
  }
  LRetenus.sort (function (A, B) { return A.Cle !== B.Cle ? B.Cle - A.Cle : A.Rang - B.Rang; });
  Vider (LPage);
  LTableau = Element ('TABLE', 'recapitulatif');
  LLigne = LTableau.insertRow (-1);
  LLigne.appendChild (Element ('TH', 'titrebord', 'Heure'));
  LLigne.appendChild (Element ('TH', 'titretableau', 'Catégorie'));
  LLigne.appendChild (Element ('TH', 'titretableau', 'Priorité'));
  LLigne.appendChild (Element ('TH', 'titretableau', 'Description'));
  LLigne.appendChild (Element ('TH', 'titrebord', 'Détail'));
  if (LRetenus.length === 0) {
    LLigne = LTableau.insertRow (-1);
    LLigne.appendChild (Element ('TD', 'contenuvide', '--'));
    LLigne.cells[0].colSpan = 5;
  }
  for (i = 0; i < LRetenus.length; i++) {
    LEvenement = LRetenus[i];
    LCle = LEvenement.Cle;
    if (LClePrecedente !== null && LCle !== LClePrecedente) LPair = !LPair;
    LClePrecedente = LCle;
    LLigne = LTableau.insertRow (-1);
    LLigne.className = LPair ? 'recapitulatifpair' : 'recapitulatifimpair';
    LLigne.appendChild (Element ('TD', 'contenubordgauche', LEvenement.StringDate + ' ' + LEvenement.StringTime));
    LLigne.appendChild (Element ('TD', 'contenu', LEvenement.Categorie));
    LLigne.appendChild (Element ('TD', 'contenu', LEvenement.Priorite));
    LLigne.appendChild (Element ('TD', 'contenu recapitulatifdetail', LEvenement.Infos));
    LLigne.appendChild (Element ('TD', 'contenuborddroit recapitulatifdetail', LEvenement.Detail));
  }
  LPage.appendChild (LTableau);
}
</SCRIPT>
</HEAD>
<BODY onload="Initialisation ()">
<DIV class="titre">Journal d'évènements</DIV>
<DIV id="DescriptionFiltres"></DIV>
<DIV id="TabReq"></DIV>
<DIV id="DescriptionAffichage"></DIV>
<DIV id="Page"></DIV>
<NOSCRIPT><DIV class="information">Pour afficher le journal d'évènements vous devez activer le Javascript.</DIV></NOSCRIPT>)PAGE";

std::unique_ptr<TJournalEvenements>& InstanceGlobale() {
    static std::unique_ptr<TJournalEvenements> instance;
    return instance;
}

std::function<void(const QString&)>& OuvreurDocument() {
    static std::function<void(const QString&)> ouvreur;
    return ouvreur;
}

char ChiffreHexa(unsigned v) {
    return "0123456789ABCDEF"[v & 0xF];
}

void AjouterEchappement(QString& r, char16_t u) {
    r += QLatin1String("\\u");
    r += QLatin1Char(ChiffreHexa(u >> 12));
    r += QLatin1Char(ChiffreHexa(u >> 8));
    r += QLatin1Char(ChiffreHexa(u >> 4));
    r += QLatin1Char(ChiffreHexa(u));
}

bool AEchapper(char16_t u) {
    switch (u) {
    case u'"':
    case u'\'':
    case u'\\':
    case u'<':
    case u'>':
    case u'&':
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return u < 0x20 || (u >= 0x7F && u <= 0x9F);
    }
}

// Takes a lock no other writer of the file can take: a second instance of the program does not
// write into the same journal at the same time.
bool VerrouillerEcriture(int descripteur) {
    struct flock verrou {};
    verrou.l_type = F_WRLCK;
    verrou.l_whence = SEEK_SET;
    verrou.l_start = 0;
    verrou.l_len = 0;
    return ::fcntl(descripteur, F_OFD_SETLK, &verrou) == 0;
}

} // namespace

// ---- Construction and the process-wide journal ----

TJournalEvenements::TJournalEvenements(const QString& dossier, const QString& sousDossier,
                                       const QString& nomFichier) {
    const QString racine =
        dossier.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : dossier;
    dossier_ = QDir::cleanPath(racine + QLatin1Char('/') +
                               (sousDossier.isEmpty() ? QStringLiteral("JournalEvenements") : sousDossier));
    if (!nomFichier.isEmpty()) nomFichier_ = nomFichier;
    dossierAffichage_ = TPath::DossierTemporaire();
    DeclarerCategorie(
        {QStringLiteral("Interne"), QStringLiteral("Interne"), QStringLiteral("Interne"), 1, 1, 1});
    // The transactional base reports the failures of its command writes under "Base".
    DeclarerCategorie({QStringLiteral("Base"), QStringLiteral("Base"),
                       QStringLiteral("Erreurs survenues lors de l'écriture des modifications d'une base"), 0,
                       1, 1});
}

TJournalEvenements::~TJournalEvenements() {
    Fermer();
}

TJournalEvenements& TJournalEvenements::Instance() {
    auto& instance = InstanceGlobale();
    if (!instance) instance = std::make_unique<TJournalEvenements>();
    return *instance;
}

TJournalEvenements* TJournalEvenements::InstanceExistante() {
    return InstanceGlobale().get();
}

TJournalEvenements& TJournalEvenements::Installer(std::unique_ptr<TJournalEvenements> journal) {
    auto& instance = InstanceGlobale();
    instance = std::move(journal);
    if (!instance) instance = std::make_unique<TJournalEvenements>();
    return *instance;
}

void TJournalEvenements::Liberer() {
    InstanceGlobale().reset();
}

void TJournalEvenements::DeclarerCategorieJournal(const QString& cle, const QString& libelle,
                                                  const QString& description, std::uint8_t drapeau,
                                                  std::int32_t entier, std::int32_t niveau) {
    Instance().DeclarerCategorie({cle, libelle, description, drapeau, niveau, entier});
}

void TJournalEvenements::ActiverCategorieJournal(const QString& cle, std::int32_t niveau) {
    auto& categories = Instance().categories_;
    const auto it = categories.find(cle);
    if (it != categories.end()) it->second.Niveau = niveau;
}

void TJournalEvenements::JournaliserEvenement(const QString& categorie, const QString& titre,
                                              const QString& information, const QString& detail,
                                              std::int32_t niveau) {
    if (TJournalEvenements* journal = InstanceExistante())
        journal->Journaliser(categorie, titre, information, detail, niveau);
}

QString TJournalEvenements::AfficherJournal() {
    try {
        TJournalEvenements& journal = Instance();
        journal.PreparerFichier();
        if (journal.redacteur_ && journal.redacteur_->Flux() != nullptr) {
            if (auto* fichier = qobject_cast<QFile*>(journal.redacteur_->Flux())) fichier->flush();
        }
        if (!QDir().mkpath(journal.dossierAffichage_)) return {};
        const QString copie =
            QDir(journal.dossierAffichage_).filePath(journal.nomFichier_ + QStringLiteral(".html"));
        if (QFile::exists(copie) && !QFile::remove(copie)) return {};
        if (!QFile::copy(journal.CheminFichier(), copie)) return {};
        if (OuvreurDocument()) OuvreurDocument()(copie);
        return copie;
    } catch (...) {
        return {};
    }
}

void TJournalEvenements::SetOuvreurDocument(std::function<void(const QString& chemin)> ouvreur) {
    OuvreurDocument() = std::move(ouvreur);
}

// ---- Instance ----

void TJournalEvenements::DeclarerCategorie(const TCategorie& categorie) {
    categories_[categorie.Cle] = categorie;
}

const TCategorie* TJournalEvenements::Categorie(const QString& cle) const {
    const auto it = categories_.find(cle);
    return it == categories_.end() ? nullptr : &it->second;
}

QString TJournalEvenements::CheminFichier() const {
    return QDir(dossier_).filePath(nomFichier_ + extension_);
}

QDateTime TJournalEvenements::Maintenant() const {
    return horloge_ ? horloge_() : QDateTime::currentDateTime();
}

void TJournalEvenements::PreparerFichier() {
    // The data folder itself may not exist yet on a fresh account: its parents are created too.
    if (!QDir().mkpath(dossier_)) throw std::runtime_error("dossier du journal");
    if (!QFile::exists(CheminFichier())) {
        // A writer left on a file removed behind our back would write into nothing.
        Fermer();
        EcrireTexte(EntetePage());
    }
}

void TJournalEvenements::Journaliser(const QString& cle, const QString& titre, const QString& information,
                                     const QString& detail, std::int32_t niveau) {
    try {
        const TCategorie* categorie = Categorie(cle);
        if (categorie == nullptr || categorie->Niveau < niveau) return;
        PreparerFichier();
        const QDateTime moment = Maintenant();
        const QString heure = TexteHeure(moment);
        const QString date = TexteDate(moment);
        const qint64 taille = redacteur_ && redacteur_->Flux() != nullptr ? redacteur_->Flux()->size()
                                                                          : QFileInfo(CheminFichier()).size();
        if (taille > tailleMaximale_) ArchiverFichier(date, heure);
        EcrireEvenement(cle, titre, information, detail, date, heure);
    } catch (...) {
        // Journalling never disturbs the work it reports on.
    }
}

void TJournalEvenements::ArchiverFichier(const QString& date, const QString& heure) {
    try {
        Fermer();
        const QString nomSauvegarde = NomSauvegarde(Maintenant());
        const QString sauvegarde = QDir(dossier_).filePath(nomSauvegarde);
        if (QFile::exists(sauvegarde)) QFile::remove(sauvegarde);
        // Moving keeps the backup whole even if the program stops halfway; a copy is the fallback
        // when the folder refuses the move.
        if (!QFile::rename(CheminFichier(), sauvegarde)) {
            if (!QFile::copy(CheminFichier(), sauvegarde)) return;
            QFile::remove(CheminFichier());
        }
        EcrireTexte(EntetePage());
        EcrireEvenement(QStringLiteral("Interne"), QStringLiteral("Informations"),
                        QStringLiteral("Taille maximale atteinte"),
                        QStringLiteral("Sauvegarde dans le fichier : ") + nomSauvegarde, date, heure);
        SupprimerSauvegardesEnTrop();
    } catch (...) {
    }
}

void TJournalEvenements::SupprimerSauvegardesEnTrop() {
    const QFileInfoList fichiers =
        QDir(dossier_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    const QFileInfo* plusAncien = nullptr;
    QDateTime datePlusAncien;
    int nombre = 0;
    for (const QFileInfo& f : fichiers) {
        if (!f.fileName().startsWith(prefixeSauvegarde_, Qt::CaseSensitive)) continue;
        ++nombre;
        const QDateTime d = f.lastModified();
        // Equal dates (coarse file-system clocks) fall back on the name, which holds the time.
        if (plusAncien == nullptr || d < datePlusAncien ||
            (d == datePlusAncien && f.fileName() < plusAncien->fileName())) {
            plusAncien = &f;
            datePlusAncien = d;
        }
    }
    if (nombre > nombreMaximalSauvegardes_ && plusAncien != nullptr)
        QFile::remove(plusAncien->absoluteFilePath());
}

void TJournalEvenements::EcrireEvenement(const QString& cle, const QString& titre, const QString& information,
                                         const QString& detail, const QString& date, const QString& heure) {
    const TCategorie* categorie = Categorie(cle);
    EcrireTexte(LigneEvenement(categorie != nullptr ? categorie->Libelle : cle, titre, information, detail,
                               date, heure));
}

void TJournalEvenements::Ouvrir() {
    auto fichier = std::make_unique<QFile>(CheminFichier());
    if (!fichier->open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("ouverture du journal");
    if (!VerrouillerEcriture(fichier->handle())) throw std::runtime_error("journal verrouillé");
    if (!fichier->seek(fichier->size())) throw std::runtime_error("fin du journal");
    redacteur_ = std::make_unique<TFormateurTexte>(EEncodage::Utf8, QStringLiteral("  "), QString(), true,
                                                   fichier.release(), true);
}

void TJournalEvenements::EcrireTexte(const QString& texte) {
    try {
        if (!redacteur_) Ouvrir();
        redacteur_->EcrireDonnees(texte);
        if (auto* fichier = qobject_cast<QFile*>(redacteur_->Flux())) fichier->flush();
    } catch (...) {
    }
}

void TJournalEvenements::Fermer() {
    redacteur_.reset();
}

// ---- The page's texts ----

const QString& TJournalEvenements::EntetePage() {
    static const QString entete = [] {
        QString t = QString::fromUtf8(TexteEntete);
        t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return QChar(0xFEFF) + t;
    }();
    return entete;
}

QString TJournalEvenements::LitteralJavaScript(const QString& valeur) {
    QString r;
    r.reserve(valeur.size() + 2);
    r += QLatin1Char('"');
    const qsizetype n = valeur.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = valeur[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(valeur[i + 1].unicode())) {
            r += valeur[i];
            r += valeur[++i];
        } else if (AEchapper(u) || QChar::isSurrogate(u)) {
            // A lone surrogate has no UTF-8 form: its escape keeps the value as it was.
            AjouterEchappement(r, u);
        } else {
            r += valeur[i];
        }
    }
    r += QLatin1Char('"');
    return r;
}

QString TJournalEvenements::LigneEvenement(const QString& libelle, const QString& titre,
                                           const QString& information, const QString& detail,
                                           const QString& date, const QString& heure) {
    const QString separateur = QStringLiteral(", ");
    return QStringLiteral("<SCRIPT>AjouterEvenement (") + LitteralJavaScript(libelle) + separateur +
           LitteralJavaScript(titre) + separateur + LitteralJavaScript(information) + separateur +
           LitteralJavaScript(detail) + separateur + LitteralJavaScript(date) + separateur +
           LitteralJavaScript(heure) + QStringLiteral(");</SCRIPT>");
}

QString TJournalEvenements::TexteDate(const QDateTime& moment) {
    return QLocale().toString(moment.date(), QLocale::ShortFormat);
}

QString TJournalEvenements::TexteHeure(const QDateTime& moment) {
    return moment.toString(QStringLiteral("hh:mm:ss:")) + QString::number(moment.time().msec());
}

QString TJournalEvenements::NomSauvegarde(const QDateTime& moment) const {
    return prefixeSauvegarde_ + QLatin1Char('_') + moment.toString(QStringLiteral("dd_MM_yy__hh_mm_ss_zzz")) +
           extension_;
}
