#include "printlayouts/outbound/FolhasNota.h"

#include <algorithm>
#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace FolhasNota {

namespace {
// A form's change tag in front of the statement's words (some forms have none).
std::string Tag(const std::string& marca) { return marca.empty() ? marca : marca + " "; }

std::unique_ptr<db::TQuery> ConsultaSerie(Nota& N, const std::string& Marca) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {"select " + Tag(Marca) + "controla_numeracao_nota, serie from korva_ven.parametros ",
                  " where codigo_empresa = :empresa "}));
    q->ParamByName("empresa").SetAsFloat(N.Numero("codigo_empresa"));
    q->Open();
    return q;
}
}  // namespace

Folha::Folha(Nota& N, const Folhas& F, const Passos& S, int Paginas, bool Ensaio)
    : Nota_(N), F_(F), S_(S), t_(F.Transporte) {
    P_ = Paginas;
    t_.Inicia(Paginas);
    t_.Ensaio = Ensaio;
}

// A full form always gets the next one, also past the forms the page count
// foresaw (rows that count twice can need more): counting them down would
// print the rest over the last form's footer boxes.
void Folha::Quebra() {
    if (k_ < F_.Linhas - desconto_ || N_ <= (F_.Minimo ? F_.Minimo : F_.Linhas)) return;
    ++Nota_.Linha;
    t_.ImprimePara(Nota_.RDprint, Nota_.Linha);
    ++p_;
    t_.NovaPagina();
    if (!t_.Ensaio) {
        if (S_.FechaFolha) S_.FechaFolha(Nota_, p_, P_);
        Nota_.RDprint.Novapagina();
        S_.Cabecalho(Nota_);
    }
    Nota_.Linha = F_.Inicio;
    k_ = 0;
}

void Folha::Avanca() {
    ++Nota_.Linha;
    if (t_.ImprimeDe(Nota_.RDprint, Nota_.Linha)) {
        if (F_.DescontaTransporte) desconto_ = 1;
        ++Nota_.Linha;
    }
}

void Folha::NovaLinha(bool Verifica) {
    if (Verifica) {
        Quebra();
        Avanca();
    } else {
        ++Nota_.Linha;
    }
    ++k_;
}

void Folha::Percorre(db::TQuery& q, int N, int Acima) {
    N_ = N;
    k_ = Acima;
    Nota_.Linha = F_.Inicio + Acima;
    for (q.First(); !q.Eof();) {
        Avanca();
        k_ += F_.Conta ? F_.Conta(q) : 1;
        if (S_.LinhaNaFolha)
            S_.LinhaNaFolha(Nota_, q, *this);
        else if (!t_.Ensaio)
            S_.Linha(Nota_, q);
        t_.Total += F_.Valor ? F_.Valor(q) : q.FieldByName("TOTAL_ITEM").AsFloat();
        q.Next();
        if (!q.Eof() && F_.Ignora && F_.Ignora(q)) q.Next();
        if (!F_.SoComSeguinte || !q.Eof()) Quebra();
    }
}

Contagem Itens(Nota& N, db::TQuery& q, const Folhas& F, const Passos& S, int Acima) {
    const int acima = std::max(0, Acima - F.Inicio);
    Contagem c;
    c.N = acima;
    for (q.First(); !q.Eof(); q.Next())
        if (!F.Ignora || !F.Ignora(q)) ++c.N;
    // The sheets the rows really take (a sheet after a carry-in line may
    // hold a row less), walked through once without printing, so that
    // every mark bears the true total.
    {
        Folha ensaio(N, F, S, 0, true);
        ensaio.Percorre(q, c.N, acima);
        c.P = ensaio.t_.Pagina;
    }
    Folha f(N, F, S, c.P, false);
    f.Percorre(q, c.N, acima);
    c.N = f.N_;
    return c;
}

std::string Marca(int p, int P, bool Continua) {
    std::string m = "Folha " + rtl::FormatFloat("00", p) + " / " + rtl::FormatFloat("00", P);
    return Continua ? m + " - Continua..." : m;
}

int TipoFaturamento(std::string_view Especie, std::string_view Categoria) {
    if (Especie == "NS" && Categoria == "99") return 4;
    if (Especie == "NA" && Categoria == "150") return 5;
    return 3;
}

void Porta(Nota& N, const std::string& Marca) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {" SELECT " + Tag(Marca) + "porta_impressora FROM KORVA_VEN.TIPO_FATURAMENTO ",
                  "  WHERE id_tipo_faturamento = :tipo_faturamento "}));
    q->ParamByName("tipo_faturamento")
        .SetAsFloat(TipoFaturamento(N.Texto("especie"), N.Texto("categoria_pedido_nota")));
    q->Open();
    if (q->IsEmpty()) {
        vcl::MessageDlg(MensagemPorta, vcl::mtWarning, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    N.RDprint.PortaComunicacao = q->FieldByName("porta_impressora").AsString();
}

std::string Serie(Nota& N, const std::string& Marca) {
    auto q = ConsultaSerie(N, Marca);
    if (q->IsEmpty() || q->FieldByName("serie").IsNull()) {
        vcl::MessageDlg(
            "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa " +
                N.Texto("codigo_empresa") + ".",
            vcl::mtWarning, {vcl::mbOK}, 0);
        rtl::Abort();
    }
    return q->FieldByName("serie").AsString();
}

std::string SerieOuUm(Nota& N, const std::string& Marca) {
    auto q = ConsultaSerie(N, Marca);
    if (q->IsEmpty() || q->FieldByName("controla_numeracao_nota").AsFloat() == 0) return "1";
    return q->FieldByName("serie").AsString();
}

void GravaImpressa(Nota& N, const std::string& Serie, const std::string& Marca) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(nullptr, {" BEGIN ",
                                                                       " UPDATE " + Tag(Marca) + "KORVA_MAT.NOTA_SAIDA ",
                                                                       "    SET SITUACAO = 'I', ",
                                                                       "        SERIE    = :serie  ",
                                                                       "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                                                                       " UPDATE " + Tag(Marca) + "KORVA_VEN.PEDIDO ",
                                                                       "    SET DATA_IMPRESSAO_NOTA = SYSDATE ",
                                                                       "  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; ",
                                                                       " COMMIT; ",
                                                                       " END; "}));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(N.Numero("sequencial_nota_saida"));
    q->ParamByName("sequencial_pedido").SetAsFloat(N.Numero("sequencial_pedido"));
    q->ParamByName("serie").SetAsString(Serie);
    q->ExecSQL();
}

}  // namespace FolhasNota
