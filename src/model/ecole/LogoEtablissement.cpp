#include "model/ecole/LogoEtablissement.h"

#include "core/BinaryFormatter.h"
#include "model/ecole/OrdresZEF_SurModele.h"
#include "model/ecole/RegleAffectationParametres.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

const char* const CleConfirmationTailleLogo = "FicParametreEtablissementConfirmationTailleLogo";

// ---- The logo picture ----

IResultat TOrdreModifierBitmapLogo::Traiter() {
    Cible().ImageLogo = ParametreStream();
    return {};
}

bool ModifierBitmapLogo(const QByteArray& Flux) {
    ExecuterEtLiberer(std::make_unique<TOrdreModifierBitmapLogo>(Flux));
    return true;
}

bool EcrireBitmapLogo(TBinaryFormatter& F, const QByteArray& Logo) {
    // A picture the 32-bit length cannot describe is refused rather than written with a wrong length.
    if (Logo.size() > std::numeric_limits<std::int32_t>::max()) return false;
    const auto taille = static_cast<int>(Logo.size());
    try {
        unsigned char longueur[4];
        qToLittleEndian<std::int32_t>(taille, longueur);
        if (F.EcrireBloc(longueur, 4) != 4) return false;
        // A short write of the bytes is a failure too, not only one of the length.
        return taille == 0 || F.EcrireBloc(Logo.constData(), taille) == taille;
    } catch (const ExceptionZef&) {
        return false;
    }
}

bool LireBitmapLogo(TBinaryFormatter& F, QByteArray& Logo) {
    try {
        unsigned char longueur[4];
        if (F.LireBloc(longueur, 4) != 4) return false;
        const auto taille = qFromLittleEndian<std::int32_t>(longueur);
        if (taille < 0) return false;
        if (taille == 0) {
            Logo.clear();
            return true;
        }
        // Never allocate more than the stream still holds.
        QIODevice* flux = F.GetFlux();
        if (flux == nullptr || (!flux->isSequential() && flux->bytesAvailable() < taille)) return false;
        QByteArray octets(taille, Qt::Uninitialized);
        if (F.LireBloc(octets.data(), taille) != taille) return false;
        Logo = std::move(octets);
        return true;
    } catch (const ExceptionZef&) {
        return false;
    }
}

// ---- Header layout ----

namespace {

std::size_t Indice(int Numero, int Nombre) {
    if (Numero < 1 || Numero > Nombre) throw std::out_of_range("logo header line or font number");
    return static_cast<std::size_t>(Numero - 1);
}

template <class F> void Modifier(TypeInfosLogo& L, F&& Changer) {
    AffecterSurModele<TOrdreModifierInfosLogoSurModele>(L, &TypeInfosBase::InfosLogo,
                                                        std::forward<F>(Changer));
}

template <class T> void AffecterChamp(TypeInfosLogo& L, T TypeInfosLogo::*Champ, T V) {
    if (L.*Champ == V) return;
    Modifier(L, [&](TypeInfosLogo& c) { c.*Champ = V; });
}

template <class T, std::size_t N>
void AffecterElement(TypeInfosLogo& L, std::array<T, N> TypeInfosLogo::*Champ, int Numero, const T& V) {
    const std::size_t i = Indice(Numero, int(N));
    if ((L.*Champ)[i] == V) return;
    Modifier(L, [&](TypeInfosLogo& c) { (c.*Champ)[i] = V; });
}

} // namespace

const QString& LigneLogo(const TypeInfosLogo& L, int Ligne) {
    return L.Lignes[Indice(Ligne, 5)];
}
const QString& PoliceLogo(const TypeInfosLogo& L, int Police) {
    return L.Polices[Indice(Police, 2)];
}
std::uint16_t TailleLigneLogo(const TypeInfosLogo& L, int Ligne) {
    return L.Tailles[Indice(Ligne, 5)];
}
std::uint16_t StyleLigneLogo(const TypeInfosLogo& L, int Ligne) {
    return L.Styles[Indice(Ligne, 5)];
}

void AffecterAfficherLogo(TypeInfosLogo& L, bool V) {
    AffecterChamp(L, &TypeInfosLogo::AfficherLogo, V);
}
void AffecterLargeurLogo(TypeInfosLogo& L, std::uint32_t V) {
    AffecterChamp(L, &TypeInfosLogo::LargeurLogo, V);
}
void AffecterHauteurLogo(TypeInfosLogo& L, std::uint32_t V) {
    AffecterChamp(L, &TypeInfosLogo::HauteurLogo, V);
}
void AffecterAfficherTexteLogo(TypeInfosLogo& L, bool V) {
    AffecterChamp(L, &TypeInfosLogo::AfficherTexte, V);
}
void AffecterGarderProportionsLogo(TypeInfosLogo& L, bool V) {
    AffecterChamp(L, &TypeInfosLogo::GarderProportions, V);
}
void AffecterTexteADroiteLogo(TypeInfosLogo& L, bool V) {
    AffecterChamp(L, &TypeInfosLogo::TexteADroite, V);
}
void AffecterAfficherCadreLogo(TypeInfosLogo& L, bool V) {
    AffecterChamp(L, &TypeInfosLogo::AfficherCadre, V);
}
void AffecterLigneLogo(TypeInfosLogo& L, int Ligne, const QString& V) {
    AffecterElement(L, &TypeInfosLogo::Lignes, Ligne, V);
}
void AffecterPoliceLogo(TypeInfosLogo& L, int Police, const QString& V) {
    AffecterElement(L, &TypeInfosLogo::Polices, Police, V);
}
void AffecterTailleLigneLogo(TypeInfosLogo& L, int Ligne, std::uint16_t V) {
    AffecterElement(L, &TypeInfosLogo::Tailles, Ligne, V);
}
void AffecterStyleLigneLogo(TypeInfosLogo& L, int Ligne, std::uint16_t V) {
    AffecterElement(L, &TypeInfosLogo::Styles, Ligne, V);
}
void AffecterAlignementLogo(TypeInfosLogo& L, std::uint8_t V) {
    AffecterChamp(L, &TypeInfosLogo::Alignement, V);
}

// ---- Settings frame ----

namespace {

constexpr int TailleMinPolice = 6;
constexpr int NombreTailles = 9; // 6 to 14
constexpr int NombreStyles = 4;

// trunc(v) kept within 0..Plafond, so that an extreme picture ratio cannot overflow.
int Tronquer(double v, int Plafond) {
    if (!(v > 0)) return 0;
    return static_cast<int>(std::min(std::trunc(v), double(Plafond)));
}

class TGardeDrapeau {
public:
    explicit TGardeDrapeau(bool& d) : d_(d) { d_ = true; }
    ~TGardeDrapeau() { d_ = false; }
    TGardeDrapeau(const TGardeDrapeau&) = delete;
    TGardeDrapeau& operator=(const TGardeDrapeau&) = delete;

private:
    bool& d_;
};

TypeInfosLogo& LogoCourant() {
    return InfosBaseCourante().InfosLogo;
}

} // namespace

TPresentateurLogoEtablissement::TPresentateurLogoEtablissement(IQuestionsLogo& Questions, QStringList Polices,
                                                               int LargeurDefaut, int HauteurDefaut,
                                                               bool Consultation)
    : questions_(Questions), polices_(std::move(Polices)), largeurDefaut_(LargeurDefaut),
      hauteurDefaut_(HauteurDefaut), consultation_(Consultation) {}

QStringList TPresentateurLogoEtablissement::TextesTailles() {
    QStringList t;
    for (int k = 0; k < NombreTailles; ++k)
        t << QString::number(TailleMinPolice + k);
    return t;
}

QStringList TPresentateurLogoEtablissement::ClesTextesStyles() {
    return {QStringLiteral("FicParametreNormal"), QStringLiteral("FicParametreItalique"),
            QStringLiteral("FicParametreGras"), QStringLiteral("FicParametreGrasItalique")};
}

void TPresentateurLogoEtablissement::Placer(TBarreDefilement& B, int Position) {
    B.Position = std::clamp(Position, B.Min, B.Max);
}

void TPresentateurLogoEtablissement::PrendreRapports(int Largeur, int Hauteur) {
    // A picture without size is taken as square.
    if (Largeur <= 0 || Hauteur <= 0) {
        r_ = s_ = 1.0;
        return;
    }
    r_ = double(Largeur) / Hauteur;
    s_ = double(Hauteur) / Largeur;
}

void TPresentateurLogoEtablissement::Charger(int LargeurImage, int HauteurImage) {
    TGardeDrapeau garde(chargement_);
    const TypeInfosLogo& L = LogoCourant();
    etat_.AffLogoType = L.AfficherLogo;
    etat_.Proportion = L.GarderProportions;
    etat_.AffTexte = L.AfficherTexte;
    etat_.CBAffichageCadre = L.AfficherCadre;
    etat_.AffichageTexteDroite = L.TexteADroite;
    etat_.Lignes = L.Lignes;
    for (std::size_t i = 0; i < 5; ++i) {
        const int t = L.Tailles[i] - TailleMinPolice;
        etat_.Tailles[i] = t >= 0 && t < NombreTailles ? t : -1;
        etat_.Styles[i] = L.Styles[i] < NombreStyles ? L.Styles[i] : -1;
    }
    for (std::size_t k = 0; k < 2; ++k) {
        const QString& nom = L.Polices[k];
        int indice;
        if (nom.isEmpty()) {
            indice = int(polices_.indexOf(QStringLiteral("Arial"), 0));
            if (indice < 0) indice = polices_.isEmpty() ? -1 : 0;
        } else {
            indice = -1;
            for (int j = 0; j < polices_.size() && indice < 0; ++j)
                if (polices_[j].compare(nom, Qt::CaseInsensitive) == 0) indice = j;
            if (indice < 0 && k == 1 && !polices_.isEmpty()) indice = 0;
        }
        etat_.Polices[k] = indice;
    }
    etat_.Alignement = L.Alignement;
    etat_.ImageParDefaut = InfosBaseCourante().ImageLogo.isEmpty();
    if (etat_.ImageParDefaut) {
        etat_.Proportion = true;
        PrendreRapports(largeurDefaut_, hauteurDefaut_);
        DeterminerLesMaximas();
        ScrollHModifie(etat_.ScrollH.Max);
    } else {
        const auto largeur = int(std::min<std::uint32_t>(L.LargeurLogo, LargeurCadreLogo));
        const auto hauteur = int(std::min<std::uint32_t>(L.HauteurLogo, HauteurCadreLogo));
        PrendreRapports(LargeurImage, HauteurImage);
        DeterminerLesMaximas();
        Placer(etat_.ScrollH, hauteur);
        Placer(etat_.ScrollW, largeur);
    }
}

void TPresentateurLogoEtablissement::AffichageTexte() {
    if (chargement_) return;
    TypeInfosLogo& L = LogoCourant();
    AffecterAfficherLogo(L, etat_.AffLogoType);
    AffecterTexteADroiteLogo(L, etat_.AffichageTexteDroite);
    AffecterAfficherCadreLogo(L, etat_.CBAffichageCadre);
    AffecterAfficherTexteLogo(L, etat_.AffTexte);
    // A list with no selection leaves the record's value as it is.
    for (int i = 0; i < 5; ++i) {
        const int t = etat_.Tailles[std::size_t(i)];
        if (t >= 0 && t < NombreTailles)
            AffecterTailleLigneLogo(L, i + 1, std::uint16_t(t + TailleMinPolice));
    }
    for (int i = 0; i < 5; ++i)
        AffecterLigneLogo(L, i + 1, etat_.Lignes[std::size_t(i)]);
    for (int i = 0; i < 5; ++i) {
        const int s = etat_.Styles[std::size_t(i)];
        if (s >= 0 && s < NombreStyles) AffecterStyleLigneLogo(L, i + 1, std::uint16_t(s));
    }
    for (int k = 0; k < 2; ++k) {
        const int p = etat_.Polices[std::size_t(k)];
        if (p >= 0 && p < polices_.size()) AffecterPoliceLogo(L, k + 1, polices_[p]);
    }
}

void TPresentateurLogoEtablissement::ChoisirAlignement(std::uint8_t Alignement) {
    etat_.Alignement = Alignement;
    if (!chargement_) AffecterAlignementLogo(LogoCourant(), Alignement);
}

void TPresentateurLogoEtablissement::Maximas() {
    TBarreDefilement& w = etat_.ScrollW;
    TBarreDefilement& h = etat_.ScrollH;
    if (etat_.Proportion) {
        if (std::trunc(r_ * HauteurCadreLogo) < LargeurCadreLogo + 1) {
            h.Max = HauteurCadreLogo;
            w.Max = Tronquer(HauteurCadreLogo * r_, LargeurCadreLogo);
            w.Min = TailleMinLogo;
            h.Min = Tronquer(TailleMinLogo * s_, HauteurCadreLogo);
        } else {
            w.Max = LargeurCadreLogo;
            h.Max = Tronquer(LargeurCadreLogo * s_, HauteurCadreLogo);
            h.Min = TailleMinLogo;
            w.Min = Tronquer(TailleMinLogo * r_, LargeurCadreLogo);
        }
    } else {
        w.Max = LargeurCadreLogo;
        h.Max = HauteurCadreLogo;
        w.Min = h.Min = TailleMinLogo;
    }
    // A very narrow or very flat picture would give a range upside down: it shrinks to its maximum.
    for (TBarreDefilement* b : {&w, &h}) {
        b->Max = std::max(b->Max, 1);
        b->Min = std::min(b->Min, b->Max);
        Placer(*b, b->Position);
    }
}

void TPresentateurLogoEtablissement::DeterminerLesMaximas() {
    if (!chargement_) AffecterGarderProportionsLogo(LogoCourant(), etat_.Proportion);
    Maximas();
    ScrollWModifie(etat_.ScrollW.Position);
}

void TPresentateurLogoEtablissement::ScrollHModifie(int Position) {
    if (defilement_) return;
    TGardeDrapeau garde(defilement_);
    Placer(etat_.ScrollH, Position);
    const int hauteur = etat_.ScrollH.Position;
    const int largeur = etat_.Proportion ? Tronquer(hauteur * r_, LargeurCadreLogo) : etat_.ScrollW.Position;
    if (!chargement_) {
        AffecterHauteurLogo(LogoCourant(), std::uint32_t(hauteur));
        AffecterLargeurLogo(LogoCourant(), std::uint32_t(largeur));
    }
    Placer(etat_.ScrollW, largeur);
}

void TPresentateurLogoEtablissement::ScrollWModifie(int Position) {
    if (defilement_) return;
    TGardeDrapeau garde(defilement_);
    Placer(etat_.ScrollW, Position);
    const int largeur = etat_.ScrollW.Position;
    const int hauteur = etat_.Proportion ? Tronquer(largeur * s_, HauteurCadreLogo) : etat_.ScrollH.Position;
    if (!chargement_) {
        AffecterLargeurLogo(LogoCourant(), std::uint32_t(largeur));
        AffecterHauteurLogo(LogoCourant(), std::uint32_t(hauteur));
    }
    Placer(etat_.ScrollH, hauteur);
}

bool TPresentateurLogoEtablissement::ModifierImage(const QByteArray& Bmp, int Largeur, int Hauteur) {
    if (Bmp.size() > TailleLogoSansConfirmation &&
        !questions_.Confirmer(QString::fromLatin1(CleConfirmationTailleLogo)))
        return false;
    ModifierBitmapLogo(Bmp);
    etat_.ImageParDefaut = Bmp.isEmpty();
    PrendreRapports(Largeur, Hauteur);
    DeterminerLesMaximas();
    ScrollHModifie(etat_.ScrollH.Max);
    AffichageTexte();
    return true;
}

void TPresentateurLogoEtablissement::SupprimerImage() {
    ModifierBitmapLogo(QByteArray());
    Charger();
}
