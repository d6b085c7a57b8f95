#include "model/ecole/StockageInfosBase.h"

#include "core/BinaryFormatter.h"
#include "core/Proprietes.h"
#include "core/SauveursProprietes.h"
#include "database/Cryptage.h"
#include "database/ExceptionsNet.h"
#include "database/Version.h"

#include <QtCore/QBuffer>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>
#include <optional>

const char* const MessageSauverInfosBase = "SauverInfosBase";
const char* const MessageRestaurerInfosBase = "RestaurerInfosBase";

TServicesStockageInfosBase& ServicesStockageInfosBase() {
    static TServicesStockageInfosBase services;
    return services;
}

void EnregistrerMotsDePasseAnciensInfosBase() {
    // The older scrambled text (the built-in pass phrase reading as no password) becomes the hashed form
    // at once: a consultation password only needs checking, and the base keeps no readable copy.
    ServicesStockageInfosBase().ConvertirMotDePasseAncien = [](const std::array<std::uint8_t, 16>& Ancien) {
        TypeMotDePasseCrypte champ{};
        MotDePasseDepuisAncien(champ, QByteArray(reinterpret_cast<const char*>(Ancien.data()), int(Ancien.size())));
        MigrerMotDePasse(champ);
        TypeMotDePasseConsultation forme{};
        static_assert(sizeof forme.Octets == sizeof champ.Octets);
        std::memcpy(forme.Octets, champ.Octets, sizeof forme.Octets);
        return forme;
    };
}

namespace {

// Limits of a grid read from a file, so that a damaged file cannot ask for huge label arrays or
// make the derived values divide by zero.
constexpr std::uint32_t MaxSequencesParJour = 48;
constexpr std::uint32_t MaxPlacesParSequence = 12;

const QString CleDeclencherAlerte = QStringLiteral("Impression.DeclencherAlerteImpression");
const QString CleLimiteAlerte = QStringLiteral("Impression.LimiteAlerteImpression");

struct EchecFlux {};

class TEcrivain {
public:
    explicit TEcrivain(TBinaryFormatter& f) : f_(f) {}
    void Bloc(const void* d, int n) {
        if (n > 0 && f_.EcrireBloc(d, n) != n) throw EchecFlux{};
    }
    template <class T> void Entier(T v) {
        unsigned char b[sizeof(T)];
        qToLittleEndian(v, b);
        Bloc(b, sizeof(T));
    }
    void Octet(std::uint8_t v) { Bloc(&v, 1); }
    void Booleen(bool v) { Octet(v ? 1 : 0); }
    void Double(double v) { Bloc(&v, 8); }
    void Chaine(const QString& s) {
        if (f_.EcrireString(s) < 0) throw EchecFlux{};
    }
    void Zeros(int n) {
        const QByteArray z(n, '\0');
        Bloc(z.constData(), n);
    }
    QIODevice* Flux() { return f_.GetFlux(); }

private:
    TBinaryFormatter& f_;
};

class TLecteur {
public:
    explicit TLecteur(TBinaryFormatter& f) : f_(f) {}
    void Bloc(void* d, int n) {
        if (n > 0 && f_.LireBloc(d, n) != n) throw EchecFlux{};
    }
    template <class T> T Entier() {
        unsigned char b[sizeof(T)];
        Bloc(b, sizeof(T));
        return qFromLittleEndian<T>(b);
    }
    std::uint8_t Octet() { return Entier<std::uint8_t>(); }
    bool Booleen() { return Octet() != 0; }
    double Double() {
        double d;
        Bloc(&d, 8);
        return d;
    }
    QString Chaine() {
        QString s;
        if (f_.LireString(s) < 0) throw EchecFlux{};
        return s;
    }
    void Sauter(int n) {
        QByteArray b(n, '\0');
        Bloc(b.data(), n);
    }
    // Refuses before allocating when fewer than n bytes remain.
    void Exiger(qint64 n) {
        QIODevice* d = f_.GetFlux();
        if (!d->isSequential() && d->bytesAvailable() < n) throw EchecFlux{};
    }
    QIODevice* Flux() { return f_.GetFlux(); }

private:
    TBinaryFormatter& f_;
};

bool DateValideStockageInfosBase(double j) {
    return std::isfinite(j) && j > -693594.0 && j < 2958466.0;
}

// ---- Logo ----

void EcrireLogo(TEcrivain& e, const TypeInfosLogo& L) {
    e.Booleen(L.AfficherLogo);
    e.Entier<std::uint32_t>(L.LargeurLogo);
    e.Entier<std::uint32_t>(L.HauteurLogo);
    e.Booleen(L.GarderProportions);
    e.Booleen(L.TexteADroite);
    e.Booleen(L.AfficherCadre);
    for (const QString& l : L.Lignes)
        e.Chaine(l);
    e.Bloc(L.OptionsLignes.data(), 5);
    for (const QString& p : L.Polices)
        e.Chaine(p);
    for (std::uint16_t t : L.Tailles)
        e.Entier(t);
    for (std::uint16_t s : L.Styles)
        e.Entier(s);
    for (std::uint32_t v : L.ValeursLignes)
        e.Entier(v);
    e.Octet(L.Alignement);
}

void LireLogo(TLecteur& l, TypeInfosLogo& L, const TypeVersion& V) {
    if (V.EstInferieureA(14, 0, 99, 0, 3)) {
        unsigned char b[424];
        l.Bloc(b, sizeof b);
        L.AfficherLogo = b[0] != 0;
        L.LargeurLogo = qFromLittleEndian<std::uint32_t>(b + 4);
        L.HauteurLogo = qFromLittleEndian<std::uint32_t>(b + 8);
        L.GarderProportions = b[13] != 0;
        L.TexteADroite = b[14] != 0;
        L.AfficherCadre = b[15] != 0;
        for (int i = 0; i < 5; ++i)
            L.Lignes[std::size_t(i)] = ChaineAnsiQuelconqueVersChaine(b + 16 + 51 * i, 50);
        std::memcpy(L.OptionsLignes.data(), b + 271, 5);
        for (int i = 0; i < 2; ++i)
            L.Polices[std::size_t(i)] = ChaineAnsiQuelconqueVersChaine(b + 276 + 51 * i, 50);
        for (int i = 0; i < 5; ++i) {
            L.Tailles[std::size_t(i)] = qFromLittleEndian<std::uint16_t>(b + 378 + 2 * i);
            L.Styles[std::size_t(i)] = qFromLittleEndian<std::uint16_t>(b + 388 + 2 * i);
            L.ValeursLignes[std::size_t(i)] = qFromLittleEndian<std::uint32_t>(b + 400 + 4 * i);
        }
        L.Alignement = b[420];
        return;
    }
    L.AfficherLogo = l.Booleen();
    L.LargeurLogo = l.Entier<std::uint32_t>();
    L.HauteurLogo = l.Entier<std::uint32_t>();
    L.GarderProportions = l.Booleen();
    L.TexteADroite = l.Booleen();
    L.AfficherCadre = l.Booleen();
    for (QString& s : L.Lignes)
        s = l.Chaine();
    l.Bloc(L.OptionsLignes.data(), 5);
    for (QString& p : L.Polices)
        p = l.Chaine();
    for (std::uint16_t& t : L.Tailles)
        t = l.Entier<std::uint16_t>();
    for (std::uint16_t& s : L.Styles)
        s = l.Entier<std::uint16_t>();
    for (std::uint32_t& v : L.ValeursLignes)
        v = l.Entier<std::uint32_t>();
    L.Alignement = l.Octet();
}

// ---- Naming ----

void EcrirePartie(TEcrivain& e, const TypeNommagePartie& N) {
    e.Booleen(N.PrefixerNomClasse);
    e.Booleen(N.AvecCodeMatiere);
    for (const QString* s : {&N.LibellePartieStandard, &N.LibellePartieDedoublement, &N.LibellePartieFille,
                             &N.LibellePartieGarcon, &N.LibellePartie1Tiers, &N.LibellePartie2Tiers,
                             &N.LibellePartitionDedoublement, &N.LibellePartition1TiersDeuxTiers,
                             &N.LibellePartitionGarconsFilles, &N.LibellePartitionArbitraire})
        e.Chaine(*s);
    e.Booleen(N.PrefixerNomClassePartiesSpeciales);
    e.Chaine(N.SuffixePartieDedoublement);
}

void LirePartie(TLecteur& l, TypeNommagePartie& N, const TypeVersion& V) {
    QString* libelles[] = {&N.LibellePartieStandard,
                           &N.LibellePartieDedoublement,
                           &N.LibellePartieFille,
                           &N.LibellePartieGarcon,
                           &N.LibellePartie1Tiers,
                           &N.LibellePartie2Tiers,
                           &N.LibellePartitionDedoublement,
                           &N.LibellePartition1TiersDeuxTiers,
                           &N.LibellePartitionGarconsFilles,
                           &N.LibellePartitionArbitraire};
    if (V.EstInferieureA(14, 0, 99, 0, 3)) {
        QByteArray b(2562, '\0');
        l.Bloc(b.data(), b.size());
        const auto* o = reinterpret_cast<const unsigned char*>(b.constData());
        N.PrefixerNomClasse = o[0] != 0;
        N.AvecCodeMatiere = o[1] != 0;
        for (int i = 0; i < 10; ++i)
            *libelles[i] = ChaineAnsiQuelconqueVersChaine(o + 2 + 256 * i, 255);
        N.PrefixerNomClassePartiesSpeciales = N.PrefixerNomClasse;
        N.SuffixePartieDedoublement = SuffixePartieDedoublementParDefaut();
        return;
    }
    N.PrefixerNomClasse = l.Booleen();
    N.AvecCodeMatiere = l.Booleen();
    for (QString* s : libelles)
        *s = l.Chaine();
    N.PrefixerNomClassePartiesSpeciales = l.Booleen();
    N.SuffixePartieDedoublement = l.Chaine();
}

void EcrireGroupe(TEcrivain& e, const TypeNommageGroupe& N) {
    e.Bloc(N.Composantes.data(), 4);
    e.Chaine(N.SuffixeNomAutoGroupes);
}

void LireGroupe(TLecteur& l, TypeNommageGroupe& N) {
    l.Bloc(N.Composantes.data(), 4);
    N.SuffixeNomAutoGroupes = l.Chaine();
}

template <class Fn> bool Proteger(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const EchecFlux&) {
        return false;
    } catch (const EErreurFlux&) {
        return false;
    } catch (const EChaineCourte&) {
        return false;
    }
}

// ---- Backup and archive settings ----

void EcrireSauvegarde(TEcrivain& e, const TypeParametresSauvegarde& S) {
    e.Booleen(S.Active);
    e.Entier<std::int32_t>(S.NombreCopies);
    e.Chaine(S.Dossier);
    e.Entier<std::int32_t>(S.Compteur);
    e.Double(S.DateDerniere);
}

void EcrireArchivage(TEcrivain& e, const TypeArchivageAutomatique& A) {
    e.Booleen(A.Active);
    e.Octet(A.Octet2);
    e.Entier<std::uint32_t>(A.Heure);
    e.Chaine(A.Dossier);
    e.Entier<std::uint32_t>(A.NombreArchives);
}

// The 268-byte layout of older files: Active, a byte, a gap, a Cardinal, a 255-character ANSI
// folder, a last Cardinal.
struct TBloc268 {
    bool Active;
    std::uint8_t Octet2;
    std::uint32_t Valeur4;
    QString Dossier;
    std::uint32_t Valeur264;
};

TBloc268 LireBloc268(TLecteur& l) {
    unsigned char b[268];
    l.Bloc(b, sizeof b);
    return TBloc268{b[0] != 0, b[1], qFromLittleEndian<std::uint32_t>(b + 4),
                    ChaineAnsiQuelconqueVersChaine(b + 8, 255), qFromLittleEndian<std::uint32_t>(b + 264)};
}

TypeArchivageAutomatique ArchivageDepuis268(const TBloc268& b) {
    TypeArchivageAutomatique a;
    a.Active = b.Active;
    a.Octet2 = b.Octet2;
    a.Heure = b.Valeur4;
    a.Dossier = b.Dossier;
    a.NombreArchives = b.Valeur264;
    return a;
}

TypeParametresSauvegarde SauvegardeDepuis268(const TBloc268& b) {
    TypeParametresSauvegarde s;
    s.Active = b.Active;
    s.NombreCopies = static_cast<std::int32_t>(b.Valeur4);
    s.Dossier = b.Dossier;
    s.Compteur = static_cast<std::int32_t>(b.Valeur264);
    s.DateDerniere = 0.0;
    return s;
}

void LireSauvegardes(TLecteur& l, TypeInfosBase& I, const TypeVersion& V) {
    if (V.EstInferieureA(11, 0, 0, 0, 1)) return;
    if (V.EstInferieureA(14, 0, 0, 0, 1)) {
        unsigned char b[4];
        l.Bloc(b, 4);
        TypeParametresSauvegarde& s = I.ParametresSauvegarde[0];
        s.Active = b[0] != 0;
        switch (qFromLittleEndian<std::uint16_t>(b + 2)) {
        case 0:
            s.NombreCopies = 288;
            break;
        case 1:
            s.NombreCopies = 144;
            break;
        case 2:
            s.NombreCopies = 48;
            break;
        case 3:
            s.NombreCopies = 24;
            break;
        default:
            break;
        }
        s.Dossier.clear();
        I.ArchivageAutomatique[0] = ArchivageDepuis268(LireBloc268(l));
    } else if (V.EstInferieureA(14, 0, 3, 0, 4)) {
        for (int k = 0; k < 2; ++k) {
            I.ParametresSauvegarde[std::size_t(k)] = SauvegardeDepuis268(LireBloc268(l));
            I.ArchivageAutomatique[std::size_t(k)] = ArchivageDepuis268(LireBloc268(l));
        }
    } else if (V.EstInferieureA(14, 0, 99, 0, 3)) {
        for (int k = 0; k < 2; ++k) {
            TypeParametresSauvegarde s = SauvegardeDepuis268(LireBloc268(l));
            l.Sauter(4);
            s.DateDerniere = l.Double();
            I.ParametresSauvegarde[std::size_t(k)] = s;
            I.ArchivageAutomatique[std::size_t(k)] = ArchivageDepuis268(LireBloc268(l));
        }
    } else {
        for (int k = 0; k < 2; ++k) {
            TypeParametresSauvegarde& s = I.ParametresSauvegarde[std::size_t(k)];
            s.Active = l.Booleen();
            s.NombreCopies = l.Entier<std::int32_t>();
            s.Dossier = l.Chaine();
            s.Compteur = l.Entier<std::int32_t>();
            s.DateDerniere = l.Double();
            TypeArchivageAutomatique& a = I.ArchivageAutomatique[std::size_t(k)];
            a.Active = l.Booleen();
            a.Octet2 = l.Octet();
            a.Heure = l.Entier<std::uint32_t>();
            a.Dossier = l.Chaine();
            a.NombreArchives = l.Entier<std::uint32_t>();
        }
    }
    if (V.EstInferieureA(15, 0, 0, 0, 1)) {
        const QString ancien = DossierArchivageParDefaut(V.N1);
        const QString actuel = DossierArchivageParDefaut(VersionProgramme().N1);
        for (auto& a : I.ArchivageAutomatique)
            if (a.Dossier.compare(ancien, Qt::CaseInsensitive) == 0) a.Dossier = actuel;
    }
}

// ---- Consultation blocks ----

TypeMotDePasseConsultation MotDePasseAncien(TLecteur& l) {
    std::array<std::uint8_t, 16> ancien{};
    l.Bloc(ancien.data(), 16);
    const auto& conversion = ServicesStockageInfosBase().ConvertirMotDePasseAncien;
    return conversion ? conversion(ancien) : TypeMotDePasseConsultation{};
}

// A rights block of 20 or 24 bytes; Suivants trailing Booleans of the 24-byte form are kept.
TypeFonctionnalitesConsult DroitsAnciens(TLecteur& l, int Taille, int Suivants) {
    unsigned char b[24] = {};
    l.Bloc(b, Taille);
    TypeFonctionnalitesConsult f{};
    std::memcpy(&f, b, 20);
    std::uint8_t* suivants[] = {&f.AutoriserImpression, &f.AutoriserDonneesPersoProf,
                                &f.AutoriserDonneesPersoEleve, &f.AutoriserCourrierSMS};
    for (int i = 0; i < Suivants; ++i)
        *suivants[i] = b[20 + i];
    f.AutoriserVolumesHoraires = f.AutoriserServices;
    return f;
}

void LireConsultation(TLecteur& l, TypeInfosBase& I, const TypeVersion& V) {
    if (V.EstInferieureA(15, 0, 0, 0, 1)) {
        int taille = 28;
        int suivants = 0;
        if (V.EstInferieureA(12, 0, 0, 0, 1)) {
            taille = 20;
        } else if (V.EstInferieureA(12, 0, 2, 0, 4)) {
            taille = 24;
            suivants = 3;
        } else if (V.EstInferieureA(14, 0, 0, 0, 1)) {
            taille = 24;
            suivants = 4;
        }
        I.MotDePasseConsultation1 = MotDePasseAncien(l);
        if (taille == 28)
            l.Bloc(&I.DroitsConsultation1, 28);
        else
            I.DroitsConsultation1 = DroitsAnciens(l, taille, suivants);
        I.MotDePasseConsultation2 = MotDePasseAncien(l);
        if (taille == 28)
            l.Bloc(&I.DroitsConsultation2, 28);
        else
            I.DroitsConsultation2 = DroitsAnciens(l, taille, suivants);
        return;
    }
    l.Bloc(&I.MotDePasseConsultation1, 28);
    l.Bloc(&I.DroitsConsultation1, 28);
    l.Bloc(&I.MotDePasseConsultation2, 28);
    l.Bloc(&I.DroitsConsultation2, 28);
}

// ---- Grid ----

void ExigerGrille(const TypeInfosBase& I) {
    if (I.SequencesParJour < 1 || I.SequencesParJour > MaxSequencesParJour) throw EchecFlux{};
    if (I.PlacesParSequence < 1 || I.PlacesParSequence > MaxPlacesParSequence) throw EchecFlux{};
    if (I.JoursParSemaine < 1 || I.JoursParSemaine > 7) throw EchecFlux{};
    if (!std::isfinite(I.DureeSequence) || !(I.DureeSequence > 0.0) || I.DureeSequence > 1.0)
        throw EchecFlux{};
}

void AjusterDatesAnnee(TypeInfosBase& I) {
    const int premier = static_cast<int>(I.PremierJourSemaine);
    const int dernier = premier == 1 ? 7 : premier - 1;
    for (int i = 0; i < 7 && JourDeLaSemaine(I.PremiereDate) != premier; ++i)
        I.PremiereDate -= 1;
    for (int i = 0; i < 7 && JourDeLaSemaine(I.DerniereDate) != dernier; ++i)
        I.DerniereDate += 1;
    if (I.DerniereDate - I.PremiereDate >= 364) I.DerniereDate = I.PremiereDate + 363;
    I.DomaineSemainesBase = TDomaine{};
}

void NormaliserJoursOuvres(TypeInfosBase& I) {
    std::uint32_t n = 0;
    for (auto& j : I.JoursOuvres) {
        if (!j) continue;
        if (n >= I.JoursParSemaine)
            j = 0;
        else
            ++n;
    }
    for (auto& j : I.JoursOuvres) {
        if (n >= I.JoursParSemaine) break;
        if (!j) {
            j = 1;
            ++n;
        }
    }
}

// ---- The whole record ----

void Ecrire(TEcrivain& e, TypeInfosBase& I, int Slot) {
    I.PaysEdition = EditionProgramme().Pays;
    I.PremiereDate = std::trunc(I.PremiereDate);
    I.DerniereDate = std::trunc(I.DerniereDate);

    e.Zeros(1);
    e.Zeros(16);
    e.Bloc(&I.MotDePasseConsultation1, 28);
    e.Bloc(&I.DroitsConsultation1, 28);
    e.Bloc(&I.MotDePasseConsultation2, 28);
    e.Bloc(&I.DroitsConsultation2, 28);
    e.Booleen(I.IndicateurParametre1);
    e.Zeros(28);
    e.Octet(I.PaysEdition);
    e.Entier(I.SequencesParJour);
    e.Entier(I.PlacesParSequence);
    e.Double(I.DureeSequence);
    e.Entier(I.JoursParSemaine);
    e.Entier(I.PremierJourSemaine);
    e.Entier(I.NombreSemaines);
    e.Double(I.PremiereDate);
    e.Double(I.DerniereDate);
    e.Bloc(I.JoursOuvres.data(), 7);
    e.Bloc(I.DemiJoursLibres, 16);
    e.Bloc(&I.DemiPension, sizeof I.DemiPension);
    e.Bloc(I.JoursDemiPension.data(), 7);
    e.Bloc(&I.InterClasse, 4);
    e.Bloc(&I.ParametresSite, 40);
    e.Chaine(I.TexteReserve);
    e.Bloc(I.DomainesFrequences.data(), 24);
    for (std::uint32_t c : I.CouleursFrequences)
        e.Entier(c);
    e.Booleen(I.FrequenceActive);
    for (std::int32_t o : I.OptionsCalcul)
        e.Entier(o);
    e.Bloc(I.BornesOptionsMultiCalcul.data(), 108);
    e.Booleen(I.RegrouperAutourMiJournee);
    e.Octet(I.OptionsPlacement);
    e.Booleen(I.HeuresPleinesApresMidi);
    e.Bloc(&I.InfoPoids, 16);
    e.Octet(I.JourneesIgnorees);
    e.Booleen(I.EquilibrerServicesDemiPension);
    e.Booleen(I.EtalerCours);
    // Only elements 29 to 32 of the optimiser's options are kept, in bits 11 to 14.
    e.Entier<std::uint32_t>(static_cast<std::uint32_t>((I.OptionsOptimisation >> 29) & 0xF) << 11);
    QByteArray assouplissements(208, '\0');
    if (Slot == 0) {
        if (IServiceAssouplissements* s = ServicesStockageInfosBase().Assouplissements)
            assouplissements =
                s->FormeStockee(I.MaxContraintesAssouplissement).leftJustified(208, '\0', true);
        else
            qToLittleEndian(I.MaxContraintesAssouplissement, assouplissements.data() + 204);
    }
    e.Bloc(assouplissements.constData(), 208);
    e.Booleen(I.CompterTrousMiJourneeProfesseurs);
    e.Booleen(I.CompterTrousMiJourneeClasses);
    e.Booleen(I.ConformiteMEFSelonGEP);
    e.Entier(I.ParametreCardinal6);
    e.Octet(I.OptionEditionCours);
    e.Octet(I.VersionFormatGEP);
    e.Booleen(I.IndicateurParametre8);
    e.Booleen(I.VerifierIndisponibilitesRepartiteur);
    e.Double(I.DureeDGH);
    e.Double(I.DureeHSA);
    e.Entier(I.EffectifParClasseDefaut);
    e.Entier(I.EffectifParGroupeDefaut);
    e.Bloc(&I.InfosGestionEleves, 8);
    e.Double(I.QuotiteService);
    e.Booleen(I.AfficherSequences);
    e.Booleen(I.AfficherDisciplineProfesseur);
    e.Chaine(I.NomSemaineA);
    e.Chaine(I.NomSemaineB);
    for (const QString& s : I.LibellesExtraction)
        e.Chaine(s);
    for (const auto& tableau : I.LibellesHoraires) {
        for (std::uint32_t p = 0; p <= I.PlacesParJour; ++p) {
            unsigned char b[16] = {};
            if (p < tableau.size()) {
                std::memcpy(b, &tableau[p].Heure, 8);
                b[8] = tableau[p].Affichage[0];
                b[9] = tableau[p].Affichage[1];
            }
            e.Bloc(b, 16);
        }
    }
    for (std::uint32_t s = 0; s < I.SequencesParJour; ++s) {
        TypeSequence q{};
        if (s < I.Sequences.size()) q = I.Sequences[s];
        e.Bloc(&q, 6);
    }
    for (int k = 0; k < 2; ++k) {
        EcrireSauvegarde(e, I.ParametresSauvegarde[std::size_t(k)]);
        EcrireArchivage(e, I.ArchivageAutomatique[std::size_t(k)]);
    }
    e.Chaine(I.CommentaireBase);
    EcrireLogo(e, I.InfosLogo);
    e.Octet(I.OptionsRencontres);
    e.Bloc(&I.PreferencesPrev, 16);
    e.Bloc(I.ParametresExport.data(), 48);
    e.Double(I.DateDernierSms);
    e.Chaine(I.CheminPublicationHTML);
    e.Entier(I.NombreDemiJourneesAbsence);
    for (int d = 0; d < 2; ++d) {
        const auto& dates = I.JoursFermeture.Element(d);
        e.Entier<std::int32_t>(static_cast<std::int32_t>(dates.size()));
        for (double date : dates)
            e.Double(date);
    }
    EcrirePartie(e, I.NommagePartie);
    EcrireGroupe(e, I.NommageGroupe);
    e.Double(I.SeuilDemiJourneeAbsence);
    TProprietes arbre;
    arbre.Affecter(CleDeclencherAlerte, TypeValeurProp::DepuisBooleen(I.DeclencherAlerteImpression));
    arbre.Affecter(CleLimiteAlerte, TypeValeurProp::DepuisInteger(I.LimiteAlerteImpression));
    TSauvegardeurTLV::EcrireTLV(&arbre, *e.Flux());
    e.Bloc(&I.VerrouSemaines, 9);
    e.Booleen(I.JourneeContinue);
    e.Entier<std::int32_t>(static_cast<std::int32_t>(I.ImageLogo.size()));
    e.Bloc(I.ImageLogo.constData(), static_cast<int>(I.ImageLogo.size()));
}

void Lire(TLecteur& l, TypeInfosBase& I, int Slot, const TypeVersion& V,
          TDonneesAnciennesInfosBase* Anciennes) {
    auto inf = [&V](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, int n) {
        return V.EstInferieureA(a, b, c, d, n);
    };
    // 1.
    I.Version = V;
    I.ImageLogo.clear();
    // 2.
    l.Sauter(17);
    // 3.
    LireConsultation(l, I, V);
    // 4.
    I.IndicateurParametre1 = l.Booleen();
    l.Sauter(28);
    I.PaysEdition = l.Octet();
    // 5.
    if (inf(13, 0, 0, 0, 1)) {
        const auto placesParJour = l.Entier<std::uint32_t>();
        I.JoursParSemaine = l.Entier<std::uint32_t>();
        I.SequencesParJour = l.Entier<std::uint32_t>();
        if (I.SequencesParJour == 0) throw EchecFlux{};
        I.PlacesParSequence =
            placesParJour % I.SequencesParJour == 0 ? placesParJour / I.SequencesParJour : 2;
        I.DureeSequence = 1.0 / 24;
    } else {
        I.SequencesParJour = l.Entier<std::uint32_t>();
        I.PlacesParSequence = l.Entier<std::uint32_t>();
        I.DureeSequence = l.Double();
        I.JoursParSemaine = l.Entier<std::uint32_t>();
    }
    ExigerGrille(I);
    CalculerDimensions(I);
    I.PremierJourSemaine = l.Entier<std::uint32_t>();
    I.NombreSemaines = l.Entier<std::uint32_t>();
    I.PremiereDate = l.Double();
    I.DerniereDate = l.Double();
    if (I.PremierJourSemaine < 1 || I.PremierJourSemaine > 7) throw EchecFlux{};
    if (!DateValideStockageInfosBase(I.PremiereDate) || !DateValideStockageInfosBase(I.DerniereDate))
        throw EchecFlux{};
    I.PremiereDate = std::trunc(I.PremiereDate);
    I.DerniereDate = std::trunc(I.DerniereDate);
    // 6.
    AjusterDatesAnnee(I);
    // 7.
    l.Bloc(I.JoursOuvres.data(), 7);
    l.Bloc(I.DemiJoursLibres, 16);
    l.Bloc(&I.DemiPension, sizeof I.DemiPension);
    l.Bloc(I.JoursDemiPension.data(), 7);
    l.Bloc(&I.InterClasse, 4);
    l.Bloc(&I.ParametresSite, 40);
    // 8.
    if (inf(11, 0, 0, 0, 1)) {
        QByteArray bloc(1400, '\0');
        l.Bloc(bloc.data(), 1400);
        if (Anciennes) Anciennes->IdentiteEtablissement = bloc;
    }
    // 9.
    if (inf(14, 0, 99, 0, 3))
        l.Sauter(4);
    else
        I.TexteReserve = l.Chaine();
    // 10.
    NormaliserJoursOuvres(I);
    // 11.
    if (inf(14, 0, 99, 0, 3)) {
        for (auto& d : I.DomainesFrequences) {
            TEnsembleSemaines e{};
            l.Bloc(e.data(), 7);
            d = TDomaine::Implicit(e);
        }
    } else {
        l.Bloc(I.DomainesFrequences.data(), 24);
    }
    for (std::uint32_t& c : I.CouleursFrequences)
        c = l.Entier<std::uint32_t>();
    I.FrequenceActive = l.Booleen();
    for (std::int32_t& o : I.OptionsCalcul)
        o = l.Entier<std::int32_t>();
    l.Bloc(I.BornesOptionsMultiCalcul.data(), 108);
    I.RegrouperAutourMiJournee = l.Booleen();
    I.OptionsPlacement = l.Octet();
    I.HeuresPleinesApresMidi = l.Booleen();
    l.Bloc(&I.InfoPoids, 16);
    I.JourneesIgnorees = l.Octet();
    I.EquilibrerServicesDemiPension = l.Booleen();
    I.EtalerCours = l.Booleen();
    // 12.
    const auto drapeaux = l.Entier<std::uint32_t>();
    I.OptionsOptimisation = static_cast<std::uint64_t>((drapeaux >> 11) & 0xF) << 29;
    // 13.
    EFormeAssouplissements forme = EFormeAssouplissements::Forme208;
    int tailleAssouplissements = 208;
    if (inf(11, 0, 0, 0, 1)) {
        tailleAssouplissements = 133;
        forme = inf(10, 0, 0, 0, 1) ? EFormeAssouplissements::Forme133Avant10
                                    : EFormeAssouplissements::Forme133Avant11;
    } else if (inf(14, 0, 99, 0, 3)) {
        tailleAssouplissements = 196;
        forme = inf(12, 0, 0, 0, 1) ? EFormeAssouplissements::Forme196Avant12
                                    : EFormeAssouplissements::Forme196Avant1499;
    }
    QByteArray assouplissements(tailleAssouplissements, '\0');
    l.Bloc(assouplissements.data(), tailleAssouplissements);
    // 14.
    I.CompterTrousMiJourneeProfesseurs = l.Booleen();
    I.CompterTrousMiJourneeClasses = l.Booleen();
    I.ConformiteMEFSelonGEP = l.Booleen();
    I.ParametreCardinal6 = l.Entier<std::uint32_t>();
    I.OptionEditionCours = l.Octet();
    I.VersionFormatGEP = l.Octet();
    if (inf(11, 0, 0, 0, 1)) {
        const double valeur = l.Double();
        if (Anciennes) Anciennes->ValeurEtablissement = valeur;
    }
    I.IndicateurParametre8 = l.Booleen();
    I.VerifierIndisponibilitesRepartiteur = l.Booleen();
    // 15.
    if (inf(13, 0, 0, 0, 1)) {
        I.DureeDGH = l.Entier<std::int32_t>() / 1440.0;
        I.DureeHSA = l.Entier<std::int32_t>() / 1440.0;
    } else {
        I.DureeDGH = l.Double();
        I.DureeHSA = l.Double();
    }
    // 16.
    I.EffectifParClasseDefaut = l.Entier<std::uint32_t>();
    I.EffectifParGroupeDefaut = l.Entier<std::uint32_t>();
    l.Bloc(&I.InfosGestionEleves, 8);
    if (inf(12, 0, 0, 0, 1)) I.InfosGestionEleves.GenreListeEleves += 1;
    // 17.
    if (inf(11, 0, 0, 0, 1))
        I.QuotiteService = l.Entier<std::int32_t>() / 2400.0;
    else if (inf(13, 0, 0, 0, 1))
        I.QuotiteService = l.Entier<std::int32_t>() / 1440.0;
    else
        I.QuotiteService = l.Double();
    // 18.
    I.AfficherSequences = l.Booleen();
    I.AfficherDisciplineProfesseur = l.Booleen();
    // 19.
    if (inf(14, 0, 99, 0, 3)) {
        TypeChaineCourte10Ansi a;
        l.Bloc(&a, 11);
        I.NomSemaineA = ChaineAnsiQuelconqueVersChaine(&a, 10);
        l.Bloc(&a, 11);
        I.NomSemaineB = ChaineAnsiQuelconqueVersChaine(&a, 10);
        for (QString& s : I.LibellesExtraction) {
            TypeChaineCourte30Ansi t;
            l.Bloc(&t, 31);
            s = ChaineAnsiQuelconqueVersChaine(&t, 30);
        }
    } else {
        I.NomSemaineA = l.Chaine();
        I.NomSemaineB = l.Chaine();
        for (QString& s : I.LibellesExtraction)
            s = l.Chaine();
    }
    // 21.
    const std::size_t n = std::size_t(I.PlacesParJour) + 1;
    if (inf(13, 0, 0, 0, 1)) {
        l.Exiger(qint64(n) * 24 * 2);
        for (auto& tableau : I.LibellesHoraires) {
            tableau.assign(n, TypeLibelleHoraire{});
            for (auto& lib : tableau) {
                TypeChaineCourte11 ancien;
                l.Bloc(&ancien, 24);
                const double t = HeureDeTexte(ancien.VersChaine().left(6));
                EcrireHeureLibelleHoraire(lib, t);
            }
        }
    } else {
        l.Exiger(qint64(n) * 16 * 2);
        for (auto& tableau : I.LibellesHoraires) {
            tableau.assign(n, TypeLibelleHoraire{});
            for (auto& lib : tableau) {
                unsigned char b[16];
                l.Bloc(b, 16);
                double h;
                std::memcpy(&h, b, 8);
                EcrireHeureLibelleHoraire(lib, h);
                lib.Affichage[0] = b[8];
                lib.Affichage[1] = b[9];
            }
        }
    }
    // 22.
    if (Slot == 0) {
        IServiceAssouplissements* s = ServicesStockageInfosBase().Assouplissements;
        if (forme == EFormeAssouplissements::Forme133Avant10) {
            if (s) s->Reinitialiser();
        } else if (s) {
            const std::uint32_t m = s->Charger(assouplissements, forme);
            I.MaxContraintesAssouplissement = m ? m : 1;
        } else if (forme == EFormeAssouplissements::Forme208) {
            const auto m = qFromLittleEndian<std::uint32_t>(assouplissements.constData() + 204);
            I.MaxContraintesAssouplissement = m ? m : 1;
        }
    }
    // 23.
    l.Exiger(qint64(I.SequencesParJour) * 6);
    I.Sequences.assign(I.SequencesParJour, TypeSequence{});
    for (auto& q : I.Sequences)
        l.Bloc(&q, 6);
    // 24.
    LireSauvegardes(l, I, V);
    // 25.
    if (inf(14, 0, 99, 0, 3)) {
        ChaineAnsi255 c;
        l.Bloc(&c, 256);
        I.CommentaireBase = ChaineAnsiQuelconqueVersChaine(&c, 255);
    } else {
        I.CommentaireBase = l.Chaine();
    }
    // 26.-28.
    const bool depuis12 = !inf(12, 0, 0, 0, 1);
    if (depuis12) LireLogo(l, I.InfosLogo, V);
    if (!inf(11, 0, 0, 0, 1)) I.OptionsRencontres = l.Octet();
    if (depuis12) {
        l.Bloc(&I.PreferencesPrev, 16);
        if (inf(14, 0, 0, 0, 1))
            I.ParametresExport[0].Entiers[0] = l.Entier<std::int32_t>();
        else
            l.Bloc(I.ParametresExport.data(), 48);
    }
    // 29.-30.
    if (!inf(12, 0, 2, 0, 4)) I.DateDernierSms = l.Double();
    if (!inf(12, 0, 6, 0, 4)) I.CheminPublicationHTML = l.Chaine();
    // 31.
    if (!inf(13, 0, 0, 0, 1)) {
        I.NombreDemiJourneesAbsence = l.Entier<std::int32_t>();
        for (int d = 0; d < 2; ++d) {
            const auto nombre = l.Entier<std::int32_t>();
            if (nombre < 0) throw EchecFlux{};
            l.Exiger(qint64(nombre) * 8);
            std::vector<double> dates(static_cast<std::size_t>(nombre));
            for (double& date : dates)
                date = l.Double();
            I.JoursFermeture.AffecterListe(d, std::move(dates));
        }
        LirePartie(l, I.NommagePartie, V);
        if (!inf(15, 0, 0, 0, 1)) LireGroupe(l, I.NommageGroupe);
        if (!inf(13, 0, 2, 0, 4)) I.SeuilDemiJourneeAbsence = l.Double();
    }
    // 32.
    if (!inf(14, 0, 0, 0, 1)) {
        TProprietes arbre;
        try {
            TSauvegardeurTLV::Lire(arbre, *l.Flux());
        } catch (const ExceptionZef&) {
            throw EchecFlux{};
        }
        TypeValeurProp v;
        if (arbre.ChercherValeur(CleDeclencherAlerte, v)) I.DeclencherAlerteImpression = v.LireBooleen();
        if (arbre.ChercherValeur(CleLimiteAlerte, v)) I.LimiteAlerteImpression = v.LireInteger();
    }
    // 33.-34.
    if (!inf(14, 0, 99, 1, 4)) l.Bloc(&I.VerrouSemaines, 9);
    if (!inf(15, 0, 0, 0, 1)) I.JourneeContinue = l.Booleen();
    // 35.
    if (depuis12) {
        const auto taille = l.Entier<std::int32_t>();
        if (taille > 0) {
            l.Exiger(taille);
            I.ImageLogo.resize(taille);
            l.Bloc(I.ImageLogo.data(), taille);
        }
    }
}

// The snapshot: one at a time, program-wide, in its own storage (never in a base slot's record).
std::optional<TypeInfosBase>& Instantane() {
    static std::optional<TypeInfosBase> instantane;
    return instantane;
}

} // namespace

bool EcrireInfosBase(TBinaryFormatter& F, TypeInfosBase& Infos, int Slot) {
    TEcrivain e(F);
    return Proteger([&] { Ecrire(e, Infos, Slot); });
}

bool LireInfosBase(TBinaryFormatter& F, TypeInfosBase& Infos, int Slot, const TypeVersion& Version,
                   TDonneesAnciennesInfosBase* Anciennes) {
    if (!Version.EstInferieureOuEgaleA(15, 0, 2, 0, 3)) throw EExceptionAbandonLecture(3, IResultat{});
    // Read into a fresh record so that a damaged block leaves the caller's record as it was.
    TypeInfosBase lu;
    InitialiserInfosBase(lu);
    TDonneesAnciennesInfosBase anciennes;
    TLecteur l(F);
    if (!Proteger([&] { Lire(l, lu, Slot, Version, &anciennes); })) return false;
    Infos = std::move(lu);
    if (Anciennes) *Anciennes = std::move(anciennes);
    return true;
}

QByteArray EcrireParametresInfosBase(int Slot) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon, true);
    if (!EcrireInfosBase(f, InfosBaseDeSlot(Slot), Slot)) return {};
    return octets;
}

bool LireParametresInfosBase(const QByteArray& Parametres, int Slot, const TypeVersion& Version,
                             TDonneesAnciennesInfosBase* Anciennes) {
    QByteArray copie = Parametres;
    QBuffer tampon(&copie);
    tampon.open(QIODevice::ReadOnly);
    TBinaryFormatter f(EEncodage::Windows1252, false, &tampon, true);
    return LireInfosBase(f, InfosBaseDeSlot(Slot), Slot, Version, Anciennes);
}

bool EcrireInfosLogo(TBinaryFormatter& F, const TypeInfosLogo& Logo) {
    TEcrivain e(F);
    return Proteger([&] { EcrireLogo(e, Logo); });
}

bool LireInfosLogo(TBinaryFormatter& F, TypeInfosLogo& Logo, const TypeVersion& Version) {
    TLecteur l(F);
    return Proteger([&] { LireLogo(l, Logo, Version); });
}

bool EcrireNommagePartie(TBinaryFormatter& F, const TypeNommagePartie& Nommage) {
    TEcrivain e(F);
    return Proteger([&] { EcrirePartie(e, Nommage); });
}

bool LireNommagePartie(TBinaryFormatter& F, TypeNommagePartie& Nommage, const TypeVersion& Version) {
    TLecteur l(F);
    return Proteger([&] { LirePartie(l, Nommage, Version); });
}

bool EcrireNommageGroupe(TBinaryFormatter& F, const TypeNommageGroupe& Nommage) {
    TEcrivain e(F);
    return Proteger([&] { EcrireGroupe(e, Nommage); });
}

bool LireNommageGroupe(TBinaryFormatter& F, TypeNommageGroupe& Nommage) {
    TLecteur l(F);
    return Proteger([&] { LireGroupe(l, Nommage); });
}

// ---- Transaction copy ----

TInfosRollbackPreferencesZEF::TInfosRollbackPreferencesZEF(int Slot)
    : slot_(Slot), copie_(InfosBaseDeSlot(Slot)) {}

void TInfosRollbackPreferencesZEF::Annuler() {
    InfosBaseDeSlot(slot_) = copie_;
}

// ---- Snapshot ----

bool SauverInfosBase(int Slot) {
    if (Instantane()) return false;
    Instantane() = InfosBaseDeSlot(Slot);
    return true;
}

bool RestaurerInfosBase(int Slot, bool Conserver) {
    if (!Instantane()) return false;
    TypeInfosBase& I = InfosBaseDeSlot(Slot);
    if (Conserver) {
        // The arrays come back with the sizes they had when the snapshot was taken.
        I.LibellesHoraires = Instantane()->LibellesHoraires;
        I.Sequences = Instantane()->Sequences;
        I.JoursFermeture = Instantane()->JoursFermeture;
    } else {
        I = std::move(*Instantane());
        Instantane().reset();
    }
    return true;
}

bool SauvegardeInfosBaseDetenue() {
    return Instantane().has_value();
}
