// A minimal doubly linked list of nodes that keep their identity while rows are inserted and moved
// one by one. Positions count from 1. A list frees the nodes still linked in it when it is freed;
// a node taken out of it belongs to the caller again.
#pragma once
#include <QtCore/QtGlobal>

struct TMaillon {
    quint32 Donnee = 0;
    TMaillon* Suivant = nullptr;
    TMaillon* Precedent = nullptr;
};

struct TListeChainee {
    TMaillon* Premier = nullptr;
    TMaillon* Dernier = nullptr;

    TListeChainee() = default;
    TListeChainee(const TListeChainee&) = delete;
    TListeChainee& operator=(const TListeChainee&) = delete;
    // Frees the nodes still in the list, first to last.
    ~TListeChainee();
};

TListeChainee* CreerListe();
// Frees every node, then the list, and sets `liste` to null; nothing for null.
void LibererListe(TListeChainee*& liste);

TMaillon* CreerMaillon();
// Unlinks the node when it is in the list, then frees it; nothing for null.
void LibererMaillon(TMaillon* maillon, TListeChainee* liste);

bool Contient(const TMaillon* maillon, const TListeChainee* liste);
// When the node is in the list: links its neighbours together and clears its own links.
void Retirer(TMaillon* maillon, TListeChainee* liste);
// Places the node before the one now at `position` (first at position 1 or below, or in an empty
// list; last when the list is shorter). A node already in the list is moved.
void Inserer(TMaillon* maillon, int position, TListeChainee* liste);
// The node at `position`, unlinked; null when the list is shorter.
TMaillon* Extraire(int position, TListeChainee* liste);
// 1-based position of the node, 0 when it is not in the list.
int Position(const TMaillon* maillon, const TListeChainee* liste);
// The node at `position` (the first for positions below 1), null when the list is shorter.
TMaillon* Maillon(int position, const TListeChainee* liste);
int Nombre(const TListeChainee* liste);
