// The totals blocks of the certificates and guides: the foot of a page with
// the invoice numbers, the page sums, the shipping data and the date. Each
// block is a table of writes (line, column, what, when) and of moves of the
// layout's current line, run in its order by one writer. The fixed-line
// blocks print at their own lines; the running-line blocks from the line the
// layout is at (L) downwards.
#include <span>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/certificates/BlocoTotais.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace BlocoTotais {

namespace {

// ---- the writer -------------------------------------------------------------

struct TContexto {
    TF& f;
    TEstadoLayout& e;
    const TBloco& b;
    bool dados;
};

std::string Campo(TF& f, const char* nome) { return f.Q_Relatorio->FieldByName(nome).AsString(); }

std::string SifPlanta(TF& f) { return Campo(f, "SIF"); }

std::string Origem(TF& f) { return Campo(f, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + f.EdtSif->Text(); }

std::string TransporteLayout(TF& f, bool dados) {
    const std::string meio = f.edMeioTransporte->Text();
    const std::string placa = f.edPlaca->Text();
    std::string t;
    if (dados) {
        t = "RODOVIARIO";
        if (!rtl::Trim(meio).empty()) t += " - " + meio;
        if (!rtl::Trim(placa).empty()) t += " - " + placa;
    } else {
        if (!rtl::Trim(meio).empty()) t = meio;
        if (!rtl::Trim(placa).empty()) {
            if (t.empty()) t = "RODOVIARIO";
            t += " - " + placa;
        }
    }
    return t;
}

rtl::TDateTime DataDoBloco(const TContexto& c) {
    return c.b.DataEmissao ? c.f.Q_Relatorio->FieldByName("DATA_EMISSAO").AsDateTime() : rtl::Date();
}

std::string Graus(TF& f) { return f.edGrau1->Text() + " " + f.edGrau2->Text(); }

std::string Texto(const TContexto& c, const P& p) {
    TF& f = c.f;
    switch (p.Texto) {
        case T::Notas: return c.e.Notas.empty() ? Campo(f, "NOTAS") : c.e.Notas;
        case T::Serie: return f.edSerie->Text();
        case T::Graus: return Graus(f);
        case T::Temperatura: return "Temp.: " + Graus(f);
        case T::Peso: return U_Rel_Nota_Avulsa_Certificado_Inspecao::FormataPeso(f.Total_Peso);
        case T::PesoPagina: return U_Rel_Nota_Avulsa_Certificado_Inspecao::FormataPeso(c.e.PesoPagina);
        case T::Quantidade: return U_Rel_Nota_Avulsa_Certificado_Inspecao::FormataQuantidade(f.Total_Quantidade);
        case T::QuantidadePagina:
            return U_Rel_Nota_Avulsa_Certificado_Inspecao::FormataQuantidade(c.e.QuantidadePagina);
        case T::QuantidadePagina9: return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", c.e.QuantidadePagina), 9);
        case T::Quantidade3: return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.000", f.Total_Quantidade), 9);
        case T::Quantidade3Pagina: return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.000", c.e.QuantidadePagina), 9);
        case T::PontoEmbarque: return Campo(f, "PONTO_EMBARQUE");
        case T::PontoEmbarque21: return rtl::Copy(Campo(f, "PONTO_EMBARQUE"), 1, 21);
        case T::RemetenteLayout: return c.e.Remetente;
        case T::EmbarcadorLayout: return c.e.Embarcador;
        case T::Remetente: return Campo(f, "REMETENTE");
        case T::Embarcador: return Campo(f, "EMBARCADOR");
        case T::Embarcador35: return rtl::Copy(Campo(f, "EMBARCADOR"), 1, 35);
        case T::Consignatario: return f.ImprimeDiversos ? "DIVERSOS" : f.Consignatario_Ini;
        case T::ConsignatarioIni: return f.Consignatario_Ini;
        case T::ConsignatarioLayout: return c.e.ConsignatarioIni;
        case T::ConsignatarioLinha: return f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "CONSIGNATARIO");
        case T::Destino: return f.ImprimeDiversos ? "DIVERSOS" : Campo(f, "DESTINO");
        case T::DestinoLinha: return Campo(f, "DESTINO");
        case T::Origem: return Origem(f);
        case T::OrigemOuMarca:
            return c.dados ? Campo(f, "MARCA") + " - S.I.F " + Campo(f, "SIF") : Origem(f);
        case T::EstabelecimentoOuOrigem:
            return f.edtEstabelecimentoOrigem->Text().empty() ? Origem(f) : f.edtEstabelecimentoOrigem->Text();
        case T::EstabelecimentoOuSif: {
            const std::string estabelecimento = Campo(f, "ESTABELECIMENTO_ORIGEM");
            return estabelecimento.empty() ? "S.I.F " + SifPlanta(f) : estabelecimento;
        }
        case T::Marca: return Campo(f, "MARCA");
        case T::MarcaOuSif: {
            const std::string marca = Campo(f, "MARCA");
            return rtl::Trim(marca).empty() ? "SIF " + SifPlanta(f) : marca;
        }
        case T::NomeEmpresa: return f.NomeEmpresa();
        case T::NomeEmpresa35: return rtl::Copy(f.NomeEmpresa(), 1, 35);
        case T::CidadeEmpresa: return f.CidadeEmpresa();
        case T::SifPlanta: return "S.I.F. " + SifPlanta(f);
        case T::Fixo: return p.Fixo;
        case T::FixoSif: return std::string(p.Fixo) + SifPlanta(f);
        case T::Transporte: return c.dados ? "Rodoviário - " + f.edMeioTransporte->Text() : f.edMeioTransporte->Text();
        case T::TransportePlaca: return c.dados ? "Rodoviário - " + f.edPlaca->Text() : f.edMeioTransporte->Text();
        case T::TransporteLayout: return TransporteLayout(f, c.dados);
        case T::MeioTransporte: return f.edMeioTransporte->Text();
        case T::RodoviarioMeio: return "Rodoviário - " + f.edMeioTransporte->Text();
        case T::MeioPlaca: return f.edMeioTransporte->Text() + " - " + f.edPlaca->Text();
        case T::Placa: return f.edPlaca->Text();
        case T::HoraLacre: return rtl::TimeToStr(f.DedureDateTimeEdit3->Time());
        case T::NumeroLacre: return f.edNumeroLacre->Text();
        case T::LacreSif: return f.edNumeroLacre->Text() + " / S.I.F " + SifPlanta(f);
        case T::Vias: return rtl::FormatFloat("00", double(f.edVias->Value()));
        case T::ViasDigitadas: return f.edVias->Text();
        case T::Cidade: return Campo(f, "CIDADE");
        case T::CidadeVirgula: return Campo(f, "CIDADE") + ",";
        case T::Local: return U_Geral::AlinhaDireita(Campo(f, "CIDADE"), 24) + ",";
        case T::LocalVirgula30: return U_Geral::AlinhaDireita(Campo(f, "CIDADE") + ",", 30);
        case T::Dia: return rtl::FormatDateTime("dd", DataDoBloco(c));
        case T::Mes: {
            TDataHoraDecodificada partes;
            U_Geral::DecodificaDataHora(partes, DataDoBloco(c));
            return c.b.DoLayout ? U_Geral::MesExtenso(uint8_t(partes.Mes)) : U_KORVA::NomeMes(uint8_t(partes.Mes));
        }
        case T::Ano: return rtl::FormatDateTime(c.b.Ano ? c.b.Ano : c.b.DoLayout ? "yy" : "yyyy", DataDoBloco(c));
        case T::Avanca:
        case T::Base: break;
    }
    return {};
}

bool Vale(const TContexto& c, C quando) {
    switch (quando) {
        case C::Sempre: return true;
        case C::Dados: return c.dados;
        case C::SemDados: return !c.dados;
        case C::Diversos: return c.f.ImprimeDiversos;
        case C::SemDiversos: return !c.f.ImprimeDiversos;
        case C::Lacre: return U_Rel_Nota_Avulsa_Certificado_Inspecao::TemHoraLacre(c.f);
        case C::Comestivel: return c.e.Comestivel == 1;
        case C::NaoComestivel: return c.e.Comestivel != 1;
        case C::ComestivelZero: return c.e.Comestivel == 0;
    }
    return false;
}

}  // namespace

void Executa(TF& f, TEstadoLayout& e, const TBloco& b) {
    const TContexto c{f, e, b, f.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1};
    int base = b.Corrente ? e.Linha : 0;
    for (const P& p : b.Passos) {
        if (!Vale(c, p.Quando)) continue;
        if (p.Texto == T::Avanca) {
            e.Linha += p.Linha;
        } else if (p.Texto == T::Base) {
            base = e.Linha;
        } else {
            const int coluna = p.Coluna + e.Deslocamento + (p.Valor ? e.DeslocamentoValor : 0);
            if (p.Fonte == F::Padrao)
                f.RDprint1->Imp(base + p.Linha, coluna, Texto(c, p));
            else
                f.RDprint1->ImpF(base + p.Linha, coluna, Texto(c, p),
                                 p.Fonte == F::Normal ? rdprint::TFonte{rdprint::normal} : rdprint::TFonte{rdprint::comp17});
        }
    }
}

}  // namespace BlocoTotais

using namespace BlocoTotais;

namespace {

// The dialog's own blocks print at fixed lines with no shift.
void ExecutaFixo(TF& f, const TBloco& b) {
    TEstadoLayout e;
    Executa(f, e, b);
}


// ---- the fixed-line blocks ---------------------------------------------------

const P kOsmira1[] = {
    {23, 24, T::Notas}, {23, 44, T::Serie}, {23, 66, T::Peso}, {23, 87, T::Quantidade}, {23, 103, T::Graus},
    {26, 31, T::PontoEmbarque}, {26, 95, T::Remetente}, {28, 97, T::Embarcador},
    {26, 37, T::CidadeEmpresa, C::Dados}, {26, 103, T::NomeEmpresa, C::Dados},
    Fixo(27, 25, "TELVAN"),
    Fixo(27, 89, "DIVERSOS", C::Diversos), {27, 99, T::ConsignatarioIni, C::SemDiversos},
    {28, 47, T::SifPlanta, C::Dados}, {28, 103, T::NomeEmpresa, C::Dados},
    {29, 39, T::RodoviarioMeio, C::Dados}, {29, 28, T::MeioTransporte, C::SemDados},
    Fixo(29, 96, "DIVERSOS", C::Diversos), {29, 92, T::Destino, C::SemDiversos},
    {30, 38, T::HoraLacre}, {30, 89, T::NumeroLacre}, {31, 79, T::Vias},
    Data(34, 87, T::Dia), Data(34, 97, T::Mes), Data(34, 122, T::Ano),
};
const P kOsmira2[] = {
    {23, 32, T::Notas}, {23, 60, T::Serie}, {23, 76, T::Peso}, {23, 97, T::Quantidade}, {23, 113, T::Graus},
    {26, 37, T::CidadeEmpresa, C::Dados}, {26, 103, T::NomeEmpresa, C::Dados},
    Fixo(27, 33, "TELVAN"),
    Fixo(27, 103, "DIVERSOS", C::Diversos), {26, 95, T::ConsignatarioIni, C::SemDiversos},
    {28, 47, T::SifPlanta, C::Dados}, {28, 103, T::NomeEmpresa, C::Dados},
    {29, 39, T::RodoviarioMeio, C::Dados}, {29, 35, T::MeioTransporte, C::SemDados},
    Fixo(29, 96, "DIVERSOS", C::Diversos), {29, 96, T::Destino, C::SemDiversos},
    {30, 47, T::HoraLacre}, {30, 100, T::NumeroLacre}, {31, 87, T::Vias},
    Data(34, 94, T::Dia), Data(34, 106, T::Mes), Data(34, 135, T::Ano),
};

const P kTelvan1[] = {
    {23, 25, T::Notas}, {23, 55, T::Serie}, {23, 71, T::Peso}, {23, 92, T::Quantidade}, {23, 107, T::Graus},
    {24, 31, T::PontoEmbarque}, {24, 95, T::Remetente}, {26, 97, T::Embarcador}, {26, 41, T::Origem},
    {26, 37, T::CidadeEmpresa, C::Dados}, {26, 103, T::NomeEmpresa, C::Dados},
    Fixo(25, 28, "TELVAN"), {25, 98, T::Consignatario},
    {28, 47, T::SifPlanta, C::Dados}, {28, 103, T::NomeEmpresa, C::Dados},
    {29, 39, T::RodoviarioMeio, C::Dados}, {27, 30, T::MeioTransporte, C::SemDados},
    Fixo(27, 92, "DIVERSOS", C::Diversos), {27, 92, T::DestinoLinha, C::SemDiversos},
    {28, 40, T::HoraLacre}, {28, 96, T::NumeroLacre}, {29, 80, T::Vias},
    Data(32, 25, T::Local), Data(32, 77, T::Dia), Data(32, 95, T::Mes), Data(32, 126, T::Ano),
};
const P kTelvan2[] = {
    {23, 32, T::Notas}, {23, 60, T::Serie}, {23, 76, T::Peso}, {23, 97, T::Quantidade}, {23, 113, T::Graus},
    {26, 37, T::CidadeEmpresa, C::Dados}, {26, 103, T::NomeEmpresa, C::Dados},
    Fixo(27, 33, "TELVAN"), {27, 103, T::Consignatario},
    {28, 47, T::SifPlanta, C::Dados}, {28, 103, T::NomeEmpresa, C::Dados},
    {29, 39, T::RodoviarioMeio, C::Dados}, {28, 35, T::MeioTransporte, C::SemDados},
    Fixo(27, 92, "DIVERSOS", C::Diversos), {29, 96, T::DestinoLinha, C::SemDiversos},
    {30, 47, T::HoraLacre}, {30, 100, T::NumeroLacre}, {31, 87, T::Vias},
    Data(34, 94, T::Dia), Data(34, 106, T::Mes), Data(34, 135, T::Ano),
};

const P kHalvic[] = {
    {24, 25, T::Notas}, {24, 55, T::Serie}, {24, 71, T::Peso}, {24, 89, T::Quantidade}, {24, 107, T::Graus},
    {27, 28, T::PontoEmbarque}, {27, 88, T::Remetente},
    {29, 90, T::Embarcador}, {29, 36, T::EstabelecimentoOuOrigem},
    {29, 37, T::CidadeEmpresa, C::Dados}, {29, 103, T::NomeEmpresa, C::Dados},
    {28, 26, T::FixoSif, C::Sempre, F::Comp17, false, "HALVIC - S.I.F.: "}, {28, 90, T::Consignatario},
    {29, 47, T::SifPlanta, C::Dados}, {29, 103, T::NomeEmpresa, C::Dados},
    {30, 39, T::RodoviarioMeio, C::Dados}, {30, 27, T::MeioTransporte, C::SemDados}, {30, 87, T::Destino},
    {31, 38, T::HoraLacre}, {31, 89, T::NumeroLacre}, {32, 78, T::Vias},
    Data(35, 28, T::Local), Data(35, 73, T::Dia), Data(35, 96, T::Mes), Data(35, 121, T::Ano),
};

const P kPinthar[] = {
    {38, 25, T::Notas}, {38, 83, T::Serie}, {38, 135, T::Graus},
    {41, 34, T::PontoEmbarque}, {41, 101, T::Remetente},
    {42, 103, T::Consignatario},
    {43, 41, T::SifPlanta, C::Dados}, {43, 41, T::NomeEmpresa, C::Dados}, {43, 41, T::Origem, C::SemDados},
    {43, 100, T::Embarcador},
    {44, 33, T::Transporte}, {44, 98, T::Destino},
    {45, 48, T::HoraLacre}, {46, 30, T::NumeroLacre}, {47, 99, T::Vias},
    Data(51, 68, T::Local), Data(51, 114, T::Dia), Data(51, 125, T::Mes), Data(51, 151, T::Ano),
};

const P kTelvanMorvith[] = {
    {24, 25, T::Notas}, {24, 55, T::Serie}, {24, 73, T::Peso}, {24, 96, T::Quantidade}, {24, 112, T::Graus},
    {26, 26, T::PontoEmbarque}, {26, 89, T::Remetente},
    {28, 89, T::Embarcador35}, {28, 27, T::Origem},
    {28, 37, T::CidadeEmpresa, C::Dados},
    Fixo(27, 25, "TELVAN"), {27, 90, T::Consignatario},
    {28, 27, T::NomeEmpresa35, C::Dados},
    {29, 26, T::TransportePlaca}, {29, 87, T::Destino},
    {30, 36, T::HoraLacre}, {30, 87, T::NumeroLacre}, {31, 60, T::Vias},
    Data(34, 25, T::Local), Data(34, 75, T::Dia), Data(34, 95, T::Mes), Data(34, 120, T::Ano),
};

// ---- the running-line blocks (lines from L) -----------------------------------

const P kGuiaCalvera[] = {
    Move(1),
    {1, 22, T::Notas}, {1, 53, T::Serie}, {1, 76, T::Peso}, {1, 97, T::Quantidade}, {1, 110, T::Graus},
    Move(1),
    {4, 34, T::PontoEmbarque}, {4, 90, T::Remetente}, {5, 34, T::MarcaOuSif}, {5, 90, T::ConsignatarioLayout},
    {6, 34, T::OrigemOuMarca}, {6, 90, T::Embarcador},
    Move(1),
    {8, 34, T::TransporteLayout}, {8, 90, T::DestinoLinha}, {9, 34, T::HoraLacre, C::Lacre}, {9, 90, T::NumeroLacre},
    {10, 61, T::Vias},
    Data(14, 39, T::Local), Data(14, 84, T::Dia), Data(14, 105, T::Mes), Data(14, 130, T::Ano),
};

const P kGuiaXendra[] = {
    {1, 20, T::Notas}, {1, 53, T::Serie}, {1, 77, T::Peso}, {1, 97, T::Quantidade}, {1, 114, T::Graus},
    Move(1),
    {3, 34, T::PontoEmbarque}, {4, 34, T::MarcaOuSif}, {5, 34, T::OrigemOuMarca}, {6, 34, T::TransporteLayout},
    {7, 34, T::HoraLacre, C::Lacre}, {7, 90, T::NumeroLacre},
    {3, 90, T::Remetente}, {4, 90, T::ConsignatarioLayout}, {5, 90, T::Embarcador}, {6, 90, T::DestinoLinha},
    {9, 70, T::Vias},
    Data(11, 95, T::Dia), Data(11, 108, T::Mes), Data(11, 131, T::Ano),
};

const P kCertificadoXendra[] = {
    Move(1, C::ComestivelZero),
    {0, 0, T::Base},
    {0, 23, T::Notas}, {0, 56, T::Serie}, Valor(0, 77, T::Peso), Valor(0, 97, T::Quantidade3), Valor(0, 114, T::Graus),
    {2, 34, T::PontoEmbarque, C::Comestivel}, {3, 34, T::MarcaOuSif, C::Comestivel},
    {4, 34, T::OrigemOuMarca, C::Comestivel}, {5, 34, T::TransporteLayout, C::Comestivel},
    {6, 34, T::HoraLacre, C::Lacre}, {6, 90, T::NumeroLacre},
    {2, 90, T::Remetente}, {3, 90, T::ConsignatarioLayout}, {4, 90, T::Embarcador}, {5, 90, T::DestinoLinha},
    {8, 72, T::Vias, C::Comestivel}, {10, 63, T::LocalVirgula30, C::Comestivel},
    Data(10, 95, T::Dia, C::Comestivel), Data(10, 108, T::Mes, C::Comestivel), Data(10, 131, T::Ano, C::Comestivel),
    Data(10, 76, T::Dia, C::NaoComestivel), Data(10, 104, T::Mes, C::NaoComestivel),
    Data(10, 122, T::Ano, C::NaoComestivel),
};

const P kCertificadoCalvera[] = {
    Move(1),
    {1, 22, T::Notas}, {1, 53, T::Serie}, {1, 76, T::PesoPagina}, {1, 97, T::Quantidade3Pagina}, {1, 110, T::Graus},
    Move(1),
    {4, 34, T::PontoEmbarque}, {4, 90, T::Remetente}, {5, 34, T::MarcaOuSif}, {5, 90, T::ConsignatarioLayout},
    {6, 34, T::OrigemOuMarca}, {6, 90, T::Embarcador},
    Move(1),
    {8, 34, T::TransporteLayout}, {8, 90, T::DestinoLinha}, {9, 34, T::HoraLacre, C::Lacre}, {9, 90, T::NumeroLacre},
    {10, 61, T::Vias},
    Data(14, 76, T::Dia), Data(14, 100, T::Mes), Data(14, 120, T::Ano),
};

const P kCertificadoTrusmel[] = {
    {0, 20, T::Notas}, {0, 54, T::Serie}, {0, 78, T::PesoPagina}, {0, 95, T::Quantidade3Pagina}, {0, 111, T::Graus},
    Move(1),
    {2, 25, T::PontoEmbarque}, {2, 93, T::Remetente}, {3, 24, T::Marca}, {3, 94, T::ConsignatarioLayout},
    {4, 28, T::OrigemOuMarca}, {4, 93, T::Embarcador}, {5, 25, T::TransporteLayout}, {5, 92, T::DestinoLinha},
    {6, 29, T::HoraLacre, C::Lacre}, {6, 93, T::NumeroLacre}, {7, 61, T::Vias},
    Data(9, 95, T::Dia), Data(9, 105, T::Mes), Data(9, 134, T::Ano),
};

const P kGuiaTrusmelNaoComestivel[] = {
    Move(1),
    {1, 25, T::Notas}, {1, 57, T::Serie}, {1, 70, T::Peso}, {1, 90, T::Quantidade}, {1, 110, T::Graus},
    Move(1),
    {3, 32, T::PontoEmbarque}, {3, 92, T::Remetente}, {4, 30, T::Marca}, {4, 97, T::ConsignatarioLayout},
    {5, 37, T::OrigemOuMarca}, {5, 95, T::Embarcador},
    Move(1),
    {7, 30, T::TransporteLayout}, {7, 90, T::DestinoLinha}, {8, 39, T::HoraLacre, C::Lacre}, {8, 92, T::NumeroLacre},
    {10, 78, T::Vias},
    Data(12, 50, T::Local), Data(12, 95, T::Dia), Data(12, 108, T::Mes), Data(12, 134, T::Ano),
};

const P kGuiaTrusmelComestivel[] = {
    Move(1),
    {1, 32, T::Notas}, {1, 63, T::Serie}, {1, 70, T::Peso}, {1, 90, T::Quantidade}, {1, 114, T::Graus},
    Move(1),
    {3, 27, T::PontoEmbarque}, {3, 98, T::Remetente}, {5, 26, T::Marca}, {5, 103, T::ConsignatarioLayout},
    {7, 35, T::OrigemOuMarca}, {7, 102, T::Embarcador}, {9, 28, T::TransporteLayout}, {9, 97, T::DestinoLinha},
    {11, 36, T::HoraLacre, C::Lacre}, {11, 100, T::NumeroLacre}, {13, 75, T::Vias},
    Data(21, 50, T::Local), Data(21, 92, T::Dia), Data(21, 103, T::Mes), Data(21, 134, T::Ano),
};

const P kCertificadoPelvano[] = {
    Move(1),
    {1, 25, T::Notas}, {1, 55, T::Serie}, {1, 75, T::PesoPagina}, {1, 95, T::Quantidade3Pagina}, {1, 120, T::Graus},
    Move(1),
    {3, 25, T::PontoEmbarque}, {3, 87, T::Remetente}, {4, 23, T::Marca}, {4, 89, T::ConsignatarioLayout},
    {5, 32, T::OrigemOuMarca}, {5, 88, T::Embarcador}, {6, 25, T::TransporteLayout}, {6, 84, T::DestinoLinha},
    {7, 32, T::HoraLacre, C::Lacre}, {7, 87, T::NumeroLacre}, {8, 64, T::Vias},
    Data(11, 87, T::Dia), Data(11, 95, T::Mes), Data(11, 132, T::Ano),
};

const P kGuiaPelvano[] = {
    {0, 33, T::Notas}, {0, 64, T::Serie}, {0, 75, T::Peso}, {0, 95, T::Quantidade}, {0, 119, T::Graus},
    {1, 36, T::PontoEmbarque}, {1, 100, T::Remetente}, {2, 34, T::Marca}, {2, 104, T::ConsignatarioLayout},
    {3, 44, T::OrigemOuMarca}, {3, 102, T::Embarcador}, {4, 36, T::TransporteLayout}, {4, 97, T::DestinoLinha},
    {5, 45, T::HoraLacre, C::Lacre}, {5, 101, T::NumeroLacre}, {6, 87, T::Vias},
    Data(9, 38, T::Local), Data(9, 84, T::Dia), Data(9, 95, T::Mes), Data(9, 132, T::Ano),
};

constexpr TBloco Dialogo(std::span<const P> passos, bool dataEmissao = false) {
    return {false, false, dataEmissao, passos};
}
constexpr TBloco Corrente(std::span<const P> passos) { return {true, true, false, passos}; }

}  // namespace

// ---- the dialog's blocks --------------------------------------------------------

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario() {
    ExecutaFixo(*this, U_Rel_Nota_Avulsa_Certificado_Inspecao::MetodoC() ? Dialogo(kOsmira1) : Dialogo(kOsmira2));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoTelvan() {
    ExecutaFixo(*this, U_Rel_Nota_Avulsa_Certificado_Inspecao::MetodoC() ? Dialogo(kTelvan1) : Dialogo(kTelvan2));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoHalvic() {
    ExecutaFixo(*this, Dialogo(kHalvic, true));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioPinthar() {
    ExecutaFixo(*this, Dialogo(kPinthar));
}

void TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoPinthar() {
    ExecutaFixo(*this, Dialogo(kPinthar));
}

// ---- the layouts' blocks ----------------------------------------------------------

namespace U_Rel_Nota_Avulsa_Certificado_Inspecao {

bool MetodoC() {
    const rtl::Variant v = U_KORVA::RetornaConfiguracao("calculo_faturamento");
    return !v.IsNullOrEmpty() && rtl::VarToStr(v) == "METODO_C";
}

bool TemHoraLacre(const TF& f) { return rtl::FormatDateTime("hh:nn", f.DedureDateTimeEdit3->Time()) != "00:00"; }

void ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith(TF& f, TEstadoLayout& e) {
    Executa(f, e, {false, true, false, kTelvanMorvith});
}
void ImprimeTotaisCertificadoAvulsoXendra(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kCertificadoXendra)); }
void ImprimeTotaisGuiaTransitoAvulsoXendra(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kGuiaXendra)); }
void ImprimeTotaisCertificadoAvulsoCalvera(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kCertificadoCalvera)); }
void ImprimeTotaisGuiaTransitoAvulsoCalvera(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kGuiaCalvera)); }
void ImprimeTotaisCertificadoAvulsoTrusmel(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kCertificadoTrusmel)); }
void ImprimeTotaisGuiaTransitoAvulsoTrusmelNaoComestivel(TF& f, TEstadoLayout& e) {
    Executa(f, e, Corrente(kGuiaTrusmelNaoComestivel));
}
void ImprimeTotaisGuiaTransitoAvulsoTrusmelComestivel(TF& f, TEstadoLayout& e) {
    Executa(f, e, Corrente(kGuiaTrusmelComestivel));
}
void ImprimeTotaisCertificadoAvulsoPelvano(TF& f, TEstadoLayout& e) { Executa(f, e, Corrente(kCertificadoPelvano)); }
void ImprimeTotaisGuiaTransitoAvulsoPelvanoNaoComestivel(TF& f, TEstadoLayout& e) {
    Executa(f, e, Corrente(kGuiaPelvano));
}
void ImprimeTotaisGuiaTransitoAvulsoPelvanoComestivel(TF& f, TEstadoLayout& e) {
    Executa(f, e, Corrente(kGuiaPelvano));
}

}  // namespace U_Rel_Nota_Avulsa_Certificado_Inspecao
