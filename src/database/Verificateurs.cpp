#include "database/Verificateurs.h"

#include "database/TableNet.h"

#include <algorithm>
#include <cstring>

QString NomGroupeVerification(std::uint8_t groupe) {
    switch (groupe) {
    case OV_Globale:
        return QStringLiteral("OV_Globale");
    case OV_Partielle:
        return QStringLiteral("OV_Partielle");
    default:
        return QStringLiteral("Inconnu");
    }
}

QString NomOptionVerification(int bit) {
    switch (bit) {
    case OV_AvecCorrection:
        return QStringLiteral("OV_AvecCorrection");
    case OV_ArretSurErreur:
        return QStringLiteral("OV_ArretSurErreur");
    case OV_AvecTrace:
        return QStringLiteral("OV_AvecTrace");
    case OV_AvecMessage:
        return QStringLiteral("OV_AvecMessage");
    default:
        return QStringLiteral("Inconnu");
    }
}

QString TexteOptionsVerification(TEnsembleOptionsVerification options) {
    QStringList membres;
    int bit = 0;
    while (bit < 8) {
        if (!AOptionVerification(options, bit)) {
            ++bit;
            continue;
        }
        int fin = bit;
        while (fin + 1 < 8 && AOptionVerification(options, fin + 1))
            ++fin;
        membres << (fin > bit ? NomOptionVerification(bit) + QStringLiteral("..") + NomOptionVerification(fin)
                              : NomOptionVerification(bit));
        bit = fin + 1;
    }
    return QStringLiteral("[") + membres.join(QLatin1Char(',')) + QStringLiteral("]");
}

// ---- TCustomVerifiable ----

TCustomVerifiable::TCustomVerifiable() = default;
TCustomVerifiable::~TCustomVerifiable() = default;

void TCustomVerifiable::TraiterEchecVerification(TOptionsVerification&, const IResultat&) {
    SetVerificationActive(false);
}

TEnsembleOptionsVerification TCustomVerifiable::GetOptions(std::uint8_t groupe) const {
    return groupe < 2 ? options_[groupe] : 0;
}

void TCustomVerifiable::SetOptions(std::uint8_t groupe, TEnsembleOptionsVerification options) {
    if (groupe < 2) options_[groupe] = options;
}

void TCustomVerifiable::SetVerificationActive(bool active) {
    if (active == verificationActive_) return;
    verificationActive_ = active;
    if (EvenementActivation) EvenementActivation(*this);
}

void TCustomVerifiable::ActiverOptions(std::uint8_t groupe, TEnsembleOptionsVerification options) {
    SetOptions(groupe, GetOptions(groupe) | options);
    for (TCustomVerifiable* e : enfants_)
        e->ActiverOptions(groupe, options);
}

void TCustomVerifiable::DesactiverOptions(std::uint8_t groupe, TEnsembleOptionsVerification options) {
    SetOptions(groupe, GetOptions(groupe) & static_cast<TEnsembleOptionsVerification>(~options));
    for (TCustomVerifiable* e : enfants_)
        e->DesactiverOptions(groupe, options);
}

IResultat TCustomVerifiable::Verifier(TOptionsVerification* options) {
    if (!verificationActive_ || options == nullptr || options->Arret) return {};
    const TEnsembleOptionsVerification a = GetOptions(options->Groupe) & options->Options;
    if (a == 0) return {};
    TOptionsVerification pourEnfants(options->Groupe, a);
    IResultat resultat;
    const std::vector<TCustomVerifiable*> enfants = enfants_;
    for (TCustomVerifiable* e : enfants) {
        const IResultat r = e->Verifier(&pourEnfants);
        if (r) {
            CumulerErreur(r, resultat, QStringLiteral("TCustomVerifiable.Verifier"));
            if (AOptionVerification(a, OV_ArretSurErreur)) break;
        }
        if (pourEnfants.Arret) break;
    }
    options->Arret = pourEnfants.Arret;
    if (resultat) TraiterEchecVerification(*options, resultat);
    return resultat;
}

void TCustomVerifiable::AjouterEnfant(TCustomVerifiable& enfant) {
    enfants_.push_back(&enfant);
}

void TCustomVerifiable::RetirerEnfant(TCustomVerifiable& enfant) {
    enfants_.erase(std::remove(enfants_.begin(), enfants_.end(), &enfant), enfants_.end());
}

QString TCustomVerifiable::TracerAttributs(TCustomTraceur& traceur) {
    QString texte =
        traceur.TracerValeur(QStringLiteral("VerificationActive"),
                             verificationActive_ ? QStringLiteral("True") : QStringLiteral("False"));
    for (std::uint8_t g = 0; g < 2; ++g)
        texte += traceur.TracerValeur(QStringLiteral("Options [%1]").arg(NomGroupeVerification(g)),
                                      TexteOptionsVerification(options_[g]));
    return texte;
}

QString TCustomVerifiable::TracerElements(int option, TCustomTraceur& traceur) {
    QString texte;
    for (TCustomVerifiable* e : enfants_)
        texte += e->Tracer(option, &traceur);
    return texte;
}

QString TCustomVerifiable::NomClasseTrace() const {
    return QStringLiteral("TCustomVerifiable");
}

// ---- TVerificationArticle ----

TVerificationArticle::TVerificationArticle() {
    ActiverOptions(OV_Globale, OptionVerification(OV_AvecCorrection));
    ActiverOptions(OV_Partielle, OptionVerification(OV_AvecCorrection));
}

TVerificationArticle::~TVerificationArticle() = default;

void TVerificationArticle::TraiterEchecVerification(TOptionsVerification&, const IResultat&) {}

IResultat TVerificationArticle::VerifierArticle(TOptionsVerificationArticle&) {
    return {};
}

IResultat TVerificationArticle::CorrigerArticle(TOptionsVerificationArticle& options) {
    options.Continuer = false;
    return {};
}

std::uint32_t TVerificationArticle::NumeroCourant() const {
    return table_ != nullptr && table_->Handle() != nullptr ? table_->Handle()->XiNumeroCourant() : 0;
}

const void* TVerificationArticle::TamponCourant() const {
    return table_ != nullptr && table_->Handle() != nullptr ? table_->Handle()->Tampon() : nullptr;
}

IResultat TVerificationArticle::ErreurArticle(const QString& texte, std::uint32_t numero) const {
    if (numero == 0) numero = NumeroCourant();
    return std::make_shared<TErreur>(QStringLiteral("%1 (Table %2 ArticleNumero %3)")
                                         .arg(texte, table_ != nullptr ? table_->NomClasse() : QString())
                                         .arg(numero));
}

IResultat TVerificationArticle::SupprimerArticle() {
    const std::uint32_t numero = NumeroCourant();
    bool fait = false;
    try {
        fait = table_ != nullptr && !table_->SupprimerArticle(numero);
    } catch (const std::exception&) {
        fait = false;
    }
    return ErreurArticle(fait ? QStringLiteral("Suppression article effectuée")
                              : QStringLiteral("Suppression article impossible"),
                         numero);
}

IResultat TVerificationArticle::ModifierArticle(const void* tampon) {
    const std::uint32_t numero = NumeroCourant();
    bool fait = false;
    try {
        fait = table_ != nullptr && !table_->ModifierArticle(numero, tampon);
    } catch (const std::exception&) {
        fait = false;
    }
    return ErreurArticle(fait ? QStringLiteral("Modification article effectuée")
                              : QStringLiteral("Modification article impossible"),
                         numero);
}

QString TVerificationArticle::NomClasseTrace() const {
    return QStringLiteral("TVerificationArticle");
}

IResultat TVerificationArticleCorrectionSuppression::CorrigerArticle(TOptionsVerificationArticle& options) {
    IResultat r = SupprimerArticle();
    options.Arret = true;
    return r;
}

IResultat
TVerificationArticleCorrectionModificationAvecNumero::CorrigerArticle(TOptionsVerificationArticle& options) {
    const TXi* xi = Table() != nullptr ? Table()->Handle() : nullptr;
    if (xi == nullptr) {
        options.Continuer = false;
        return {};
    }
    const auto* courant = static_cast<const unsigned char*>(TamponCourant());
    std::vector<unsigned char> copie(courant, courant + xi->XiTailleArticle());
    IResultat r =
        CorrigerValeurs(copie.data(), NumeroCourant()) ? ModifierArticle(copie.data()) : SupprimerArticle();
    options.Arret = true;
    return r;
}

bool TVerificationArticleCorrectionModification::CorrigerValeurs(void* tampon, std::uint32_t) {
    CorrigerValeursArticle(tampon);
    return true;
}

IResultat RapportSuppressionInvalide(const QString& Trace, const std::function<IResultat()>& Supprimer) {
    bool echec = false;
    try {
        echec = EstEchec(Supprimer());
    } catch (const std::exception&) {
        echec = true;
    }
    return std::make_shared<TErreur>(
        (echec ? QStringLiteral("Suppression impossible pour le ") : QStringLiteral("Suppression du ")) +
        Trace);
}
