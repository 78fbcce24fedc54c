#pragma once
// The design of the certificates and guides with an edible and an inedible
// page: the layout query chooses the page; the observation reserves lines at
// the foot of the first page's item area (one per chunk, up to eight); the
// item loop closes a page when its area is used up; after the items filler
// lines of "x" run down to the reservation and the chunks follow, on a new
// page when the area is full; a twenty-row totals block closes every page.
// A customer's routine states its layout record; the design names no
// customer.
#include <array>
#include <initializer_list>

#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace LayoutDuplo {

using TF = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Where a totals block closes a page: inside the item loop, in the
// observation after the items, or at the end.
enum TFecho { Laco, AposItens, Final };

struct TCampo {
    int Linha, Coluna;
    bool Normal = false;  // [normal] instead of [comp17]
};

// The twenty rows of the block, in their order: invoice numbers, series,
// weight sum, quantity sum, degrees, shipping point, sender, firm name,
// consignee, inspection number, shipper, means of transport, destination,
// seal time, seal number, copies, place of issue, day, month, year.
using TPosicoes = std::array<TCampo, 20>;

// Another block's places with some rows moved to a column, or printed in
// [normal].
constexpr TPosicoes ComColuna(TPosicoes p, std::initializer_list<int> linhas, int coluna) {
    for (int l : linhas) p[size_t(l - 1)].Coluna = coluna;
    return p;
}
constexpr TPosicoes ComNormal(TPosicoes p, std::initializer_list<int> linhas) {
    for (int l : linhas) p[size_t(l - 1)].Normal = true;
    return p;
}

// One page layout. Columns are before the shift.
struct TPagina {
    int PrimeiraLinha;
    int LinhasPagina;  // item lines a page
    int Descricao, Peso, Quantidade, Embalagem;
    int Deslocamento;  // added to every column of the page
    // The block's places at each kind of close.
    const TPosicoes* Blocos[3];
    // The last page's observation follows its items directly, one filler line
    // under it, instead of the filler lines down to the reservation.
    bool ObservacaoCorrida = false;
};

struct TRotina {
    const char* Consulta;  // the first line of the layout query
    TPagina Comestivel;    // COMESTIVEL 1
    TPagina NaoComestivel;
    int Largura = 120;               // chunk and filler width; one reserved line per Largura characters
    const char* Firma = "VANTOR";    // row 8; nullptr: MARCA of the current row
    bool SerieTres = false;          // a series of exactly "1" prints "3"
    bool SifDaLinha = false;         // row 10 takes SIF of the row, never the SIF box
    const char* SemLacre = nullptr;  // row 14 when the seal time is zero
    const char* Ano = "yyyy";
    int ColunaCodigo = 0;            // CODIGO_PRODUTO_SIF at this column before the description; 0: none
    int ColunaPedaco = 0;            // the chunks' column; 0: the description's
    int ColunaEnchimentoCorrido = 0; // the filler line under a running observation; 0: the description's
    void (*Prepara)(TF&) = nullptr;  // the routine's own first step, before the layout query
};

// A layout record whose every close prints the block at the same places.
constexpr TPagina Pagina(int primeira, int linhas, int descricao, int peso, int quantidade, int embalagem,
                         const TPosicoes* blocos, int deslocamento = 0) {
    return {primeira, linhas, descricao, peso, quantidade, embalagem, deslocamento, {blocos, blocos, blocos}};
}

// Prints the invoice of the dialog's item query on the page the layout
// query chooses. No product: "Não há produtos para imprimir!", a silent
// abort and nothing written.
void Imprime(TF& f, const TRotina& r);

}  // namespace LayoutDuplo
