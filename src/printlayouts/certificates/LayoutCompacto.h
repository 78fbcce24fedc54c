#pragma once
// The skeleton of the certificates and guides that print item lines page by
// page, a totals block at the foot of every page and the observation after
// the items: the choice of the page, the item pass with its page breaks and
// "CONTINUA...", and the observation in one of three styles (up to three
// slices under a separator line; chunks padded with "*" and filler lines;
// a block of "*", "Obs:" and the text struck out with "X" at the foot of the
// item area). A customer's routine states its description and calls
// Imprime; the skeleton names no customer.
#include <optional>

#include "printlayouts/certificates/BlocoTotais.h"
#include "rdprint/Job.h"

namespace LayoutCompacto {

using TF = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using U_Rel_Nota_Avulsa_Certificado_Inspecao::TEstadoLayout;
using BlocoTotais::F;
// A totals block: the dialog's method or the unit's procedure, on the
// routine's print state.
using TTotais = void (*)(TF&, TEstadoLayout&);

// A block that is a method of the dialog, as a TTotais.
template <void (TF::*Bloco)()>
void DoDialogo(TF& f, TEstadoLayout&) {
    (f.*Bloco)();
}

// One page layout. Columns are before the shift.
struct TPagina {
    int PrimeiraLinha;       // the line of the first item of every page
    int ItensPagina;         // body lines a page takes before it is closed
    int Deslocamento;        // column shift, added to every column
    int Descricao, Peso, Quantidade, Embalagem;
    TTotais Totais;
    int DeslocamentoValor = 0;  // added to the weight, quantity and packing columns too
};

// How the routine chooses between its two pages: fixed (the first);
// "calculo_faturamento" is "METODO_C" (the first) or not; the edibility
// query finds the invoice edible (the first) or not, or runs only to stop an
// invoice without products (the first); the dialog's layout_comestivel is
// non-zero (the first) or zero.
enum class TEscolha { Fixa, CalculoFaturamento, Consulta, Verifica, LayoutComestivel };

enum class TEstilo {
    TresFatias,        // separator line, then up to three slices of the memo
    Blocos,            // "OBS: " and the memo's lines joined, in chunks padded with "*", filler lines
    BlocoObservacao,   // the "*"/"Obs:" block at the foot of every full page and after the items
};

// The sender and shipper of a plant whose sender is its town: company 3's
// legal name and the firm's fixed name; any other sender prints as it is.
struct TRemetente {
    const char* Cidade;      // the town, upper case, compared with the first row's REMETENTE
    const char* Embarcador;  // the firm's legal name
};

struct TRotina {
    TEscolha Escolha = TEscolha::Fixa;
    const char* Consulta = nullptr;  // the first line of the edibility query
    TPagina Paginas[2] = {};
    TEstilo Estilo = TEstilo::TresFatias;

    // The item line.
    int CorteDescricao = 0;  // the description's first n characters; 0: whole
    int LarguraPeso = 15;
    int LarguraQuantidade = 10;
    F FonteDescricao = F::Comp17;
    F FonteValores = F::Comp17;  // weight, quantity and packing
    bool GravaTotais = true;     // Total_Peso and Total_Quantidade after every item
    int CorteConsignatario = 0;  // the first row's consignee cut to n characters; 0: whole

    // "CONTINUA..." (columns before the shift; 0: none).
    int MarcadorItens = 125;      // a page closed in the item pass
    int MarcadorAposItens = 125;  // the close right after the items
    int MarcadorFatia1 = 125;     // the close before the first slice
    int MarcadorFatias = 125;     // before the second and third
    int MarcadorObservacao = 0;   // a chunk close: at the line the totals block leaves
    int LinhaMarcador = 0;        // lines below the last item line
    F FonteMarcador = F::Comp17;

    // The separator line (three slices), or the closing line of the block style.
    int Separador = 70;
    int ColunaSeparador = 15;
    F FonteSeparador = F::Normal;

    // The observation: slices (length, the thresholds of the trimmed memo's
    // length above which each prints), chunks (length) or block lines.
    int Fatia = 126;
    int Limites[3] = {1, 126, 253};
    int ColunaObservacao = 15;
    F FonteObservacao = F::Comp17;
    int Bloco = 0;                        // chunk length
    bool FechaAposItens = false;          // a full item page is closed before the chunks
    TTotais TotaisObservacao = nullptr;   // the block at the chunk closes, when not the page's

    const TRemetente* Remetente = nullptr;
    bool QuebraPorNota = false;  // a new invoice number starts a page
    // The routine's own first step, before the first row is read.
    void (*Prepara)(TF&) = nullptr;
};

// Prints the invoice of the dialog's item query with the routine's
// description. An invoice without products (when the routine runs the
// edibility query) shows "Não há produtos para imprimir!" and aborts
// silently before any write.
void Imprime(TF& f, const TRotina& r);

}  // namespace LayoutCompacto
