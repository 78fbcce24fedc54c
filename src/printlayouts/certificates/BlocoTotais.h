#pragma once
// The writer of the totals blocks of the certificates and guides: a block is
// a table of writes (line, column, what, when, font) and of moves of the
// layout's current line, run in its order. The dialog's blocks and those of
// the layouts are tables of this kind; a layout whose block is its own
// states its table in its unit.
#include <span>

#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace BlocoTotais {

using TF = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using U_Rel_Nota_Avulsa_Certificado_Inspecao::TEstadoLayout;

// What a write prints.
enum class T {
    Avanca,  // not a write: the current line moves on by `Linha`
    Base,    // not a write: the lines that follow count from the current line
    Notas,   // NOTAS, or the layout's own text for it (TEstadoLayout::Notas)
    Serie, Graus,
    Temperatura,                               // "Temp.: " and the degrees
    Peso, PesoPagina,                          // the dialog's Total_Peso, the layout's page sum
    Quantidade, QuantidadePagina,              // ",0.00" in 10
    QuantidadePagina9,                         // ",0.00" in 9
    Quantidade3, Quantidade3Pagina,            // ",0.000" in 9
    PontoEmbarque, PontoEmbarque21, Remetente, Embarcador, Embarcador35,
    RemetenteLayout, EmbarcadorLayout,         // the sender and shipper the layout settled
    Consignatario,        // "DIVERSOS" or Consignatario_Ini
    ConsignatarioIni,     // Consignatario_Ini as it is
    ConsignatarioLayout,  // the layout's first consignee
    ConsignatarioLinha,   // "DIVERSOS" or CONSIGNATARIO of the current row
    Destino,              // "DIVERSOS" or DESTINO
    DestinoLinha,         // DESTINO of the current row
    Origem,               // ESTABELECIMENTO_ORIGEM, "- S.I.F ", the SIF box
    OrigemOuMarca,        // with the company data: MARCA, " - S.I.F ", SIF; otherwise Origem
    EstabelecimentoOuOrigem,  // the typed establishment, else Origem
    EstabelecimentoOuSif,     // ESTABELECIMENTO_ORIGEM, else "S.I.F " and SIF
    Marca, MarcaOuSif,
    NomeEmpresa, NomeEmpresa35, CidadeEmpresa,
    SifPlanta,            // "S.I.F. " and the plant's SIF number
    Fixo,                 // the row's text
    FixoSif,              // the row's text and the plant's SIF number
    Transporte,           // with the company data "Rodoviário - " and the means, otherwise the means
    TransportePlaca,      // the same with the plate in place of the means
    TransporteLayout,     // "RODOVIARIO", means and plate as the running blocks join them
    MeioTransporte, RodoviarioMeio,
    MeioPlaca,            // the means, " - ", the plate
    Placa,
    HoraLacre, NumeroLacre,
    LacreSif,             // the seal number, " / S.I.F ", SIF
    Vias,                 // the copies' value with "00"
    ViasDigitadas,        // the copies' box as typed
    Cidade,               // CIDADE
    CidadeVirgula,        // CIDADE and ","
    Local,                // CIDADE right-aligned to 24, ","
    LocalVirgula30,       // CIDADE and "," right-aligned to 30
    Dia, Mes, Ano,
};

// When a write happens.
enum class C {
    Sempre,
    Dados, SemDados,          // IMPRIME_DADOS_CERTIFICADO is 1, or not
    Diversos, SemDiversos,    // ImprimeDiversos
    Lacre,                    // the seal time is not 00:00
    Comestivel, NaoComestivel,  // the layout's edible flag is 1, or not
    ComestivelZero,           // the edible flag is 0
};

// The font set of a write: [comp17], [normal], or the printer's default
// font (Imp).
enum class F { Comp17, Normal, Padrao };

struct P {
    int Linha;
    int Coluna;
    T Texto;
    C Quando = C::Sempre;
    F Fonte = F::Comp17;
    bool Valor = false;   // the column takes the value column shift too
    const char* Fixo = nullptr;
};

constexpr P Move(int n, C quando = C::Sempre) { return {n, 0, T::Avanca, quando}; }
constexpr P Data(int linha, int coluna, T t, C quando = C::Sempre) { return {linha, coluna, t, quando, F::Normal}; }
constexpr P Valor(int linha, int coluna, T t) { return {linha, coluna, t, C::Sempre, F::Comp17, true}; }
constexpr P Fixo(int linha, int coluna, const char* texto, C quando = C::Sempre, F fonte = F::Comp17) {
    return {linha, coluna, T::Fixo, quando, fonte, false, texto};
}

struct TBloco {
    bool Corrente;      // lines from the layout's current line, else absolute
    bool DoLayout;      // a layout's block: the month of the general unit, a two-digit year
    bool DataEmissao;   // dated by the invoice's issue date, else by today
    std::span<const P> Passos;
    const char* Ano = nullptr;  // the year's format, when not the one DoLayout says
};

// A layout's block at the fixed lines of its table, dated today.
constexpr TBloco DoLayout(std::span<const P> passos, const char* ano = nullptr) {
    return {false, true, false, passos, ano};
}

// Runs the block on the layout's print state.
void Executa(TF& f, TEstadoLayout& e, const TBloco& b);

}  // namespace BlocoTotais
