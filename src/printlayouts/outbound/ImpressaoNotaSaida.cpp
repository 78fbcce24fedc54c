#include "printlayouts/outbound/ImpressaoNotaSaida.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/SequenciaNota.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace ImpressaoNotaSaida {

void ConfiguraPagina(rdprint::TRDprint& RDprint, const Pagina& P) {
    RDprint.TamanhoQteLinhas = P.Linhas;
    RDprint.TamanhoQteColunas = P.Colunas;
    RDprint.TamanhoQteLPP = P.LPP;
    RDprint.FonteTamanhoPadrao = P.Fonte;
    RDprint.UsaGerenciadorImpr = P.UsaGerenciadorImpr;
}

namespace {

oraemu::Decimal IcmsFreteExato(double Aliquota, double Frete) {
    return U_Geral::Percentual(U_Geral::Exato(Frete), U_Geral::Exato(Aliquota)).Round(2);
}

}  // namespace

double IcmsFrete(double Aliquota, double Frete) { return IcmsFreteExato(Aliquota, Frete).ToDouble(); }

double IcmsSemFrete(double Icms, double Aliquota, double Frete) {
    return (U_Geral::Exato(Icms) - IcmsFreteExato(Aliquota, Frete)).ToDouble();
}

const std::vector<std::string>& SelecaoChave0() {
    static const std::vector<std::string> linhas{
        " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)",
        " ORDER BY NOTA_SAIDA.NOTA_SAIDA"};
    return linhas;
}

void AbreImpressao(TF_Nota_Faturada& Tela, const std::vector<std::string>& Linhas) {
    db::TQuery* q = Tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().Clear();
    q->SQL().SetText(Tela.sql_impressao);
    for (const std::string& l : Linhas) q->SQL().Add(l);
    q->Open();
    q->First();
}

std::vector<std::string> NotasDaLista(std::string_view Lista) {
    std::vector<std::string> notas;
    if (rtl::Trim(std::string(Lista)).empty()) return notas;
    size_t inicio = 0;
    while (true) {
        const size_t fim = Lista.find(',', inicio);
        const std::string n = rtl::Trim(std::string(Lista.substr(inicio, fim == std::string_view::npos ? fim : fim - inicio)));
        if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) throw rtl::Exception(MensagemLista);
        notas.push_back(n);
        if (fim == std::string_view::npos) return notas;
        inicio = fim + 1;
    }
}

std::string LinhaLista(std::string_view Coluna, std::string_view Lista) {
    const std::vector<std::string> notas = NotasDaLista(Lista);
    if (notas.empty()) return {};
    std::string l = " AND " + std::string(Coluna) + " IN (";
    for (size_t i = 0; i < notas.size(); ++i) l += (i ? "," : "") + notas[i];
    return l + ")";
}

// ---- the note ---------------------------------------------------------------------------

Nota::Nota(TF_Nota_Faturada& t, rdprint::TRDprint& rd) : Tela(t), RDprint(rd), Dados(*t.Q_Imprime_Nota) {}

Registro Nota::DaNota() const { return Registro{&Dados, Tela.numero_nota_inicial}; }
Registro Nota::DoItem() const { return Registro{Tela.Q_Item_Nota, Tela.numero_nota_inicial}; }
double Nota::Numero(const char* Campo) const { return Dados.FieldByName(Campo).AsFloat(); }
std::string Nota::Texto(const char* Campo) const { return Dados.FieldByName(Campo).AsString(); }
bool Nota::Previa() const { return RDprint.OpcoesPreview.Preview; }

namespace {

void AbreJob(rdprint::TRDprint& rd) {
    rd.Abrir();
    // The screen's cancel handler raises the silent abort; a component
    // without one must stop the call all the same.
    if (!rd.Setup()) rtl::Abort();
    rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? rdprint::Inativo : rdprint::Ativo;
}

// One note from its number to its write-back. The lock of the form
// sequence (Numera) opens a transaction that only the write-back block's
// COMMIT ends: a note that fails before it, or is not written back (a
// preview), ends it here, so the sequence is not left locked against the
// other workstations.
void Documento(Nota& n, const std::function<void(Nota&)>& Corpo) {
    ImpressaoComum::TransacaoDoDocumento(*n.Dados.Database(), [&] { Corpo(n); });
}

}  // namespace

void PorNota(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Corpo) {
    PorNota(Tela, RDprint, [](Nota& n) { AbreJob(n.RDprint); }, Corpo);
}

void PorNota(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Abre,
             const std::function<void(Nota&)>& Corpo) {
    Nota n(Tela, RDprint);
    db::TQuery& q = n.Dados;
    while (!q.Eof()) {
        n.Linha = 0;
        n.Corpo = 0;
        try {
            Abre(n);
            Documento(n, Corpo);
            q.Next();
            RDprint.Fechar();
        } catch (...) {
            FechaAposFalha(RDprint);
            throw;
        }
    }
    q.Close();
}

namespace {

// The notes of one job, a page each; each one finished is kept should a
// later one fail.
void Paginas(Nota& n, const std::function<void(Nota&)>& Corpo) {
    db::TQuery& q = n.Dados;
    while (!q.Eof()) {
        n.Linha = 0;
        n.Corpo = 0;
        Documento(n, Corpo);
        n.RDprint.MarcaConcluido();
        q.Next();
        if (!q.Eof()) n.RDprint.Novapagina();
    }
}

}  // namespace

void PorChamada(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::function<void(Nota&)>& Corpo) {
    Nota n(Tela, RDprint);
    db::TQuery& q = n.Dados;
    if (q.Eof()) {
        q.Close();
        return;
    }
    try {
        AbreJob(RDprint);
        Paginas(n, Corpo);
        RDprint.Fechar();
    } catch (...) {
        FechaAposFalha(RDprint);
        throw;
    }
    q.Close();
}

namespace {

// A set-up not confirmed (or the screen's cancel handler) ends the call;
// nothing is placed yet, so the job is dropped unseen.
void Confirma(rdprint::TRDprint& RDprint) {
    bool confirmado = false;
    try {
        confirmado = RDprint.Setup();
    } catch (...) {
        if (RDprint.Aberto()) RDprint.Descarta();
        throw;
    }
    if (!confirmado) {
        if (RDprint.Aberto()) RDprint.Descarta();
        rtl::Abort();
    }
}

}  // namespace

void UmJob(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, bool ComSetup, const std::function<void(Nota&)>& Corpo) {
    RDprint.Abrir();
    if (ComSetup) Confirma(RDprint);
    try {
        AbreImpressao(Tela);
        Nota n(Tela, RDprint);
        Paginas(n, Corpo);
        n.Dados.Close();
        RDprint.Fechar();
    } catch (...) {
        FechaAposFalha(RDprint);
        throw;
    }
}

void PorLista(TF_Nota_Faturada& Tela, rdprint::TRDprint& RDprint, const std::string& Sql, bool ComSetup,
              const std::function<void(Nota&)>& Corpo, const std::string& Apelido) {
    const std::string lista = LinhaLista(Apelido + ".SEQUENCIAL_NOTA_SAIDA", Tela.clausula_in);
    if (lista.empty()) return;
    db::TQuery* q = Tela.Q_Imprime_Nota;
    q->Close();
    q->SQL().Clear();
    q->SQL().SetText(Sql);
    q->SQL().Add(lista);
    q->SQL().Add(" ORDER BY " + Apelido + ".NOTA_SAIDA");
    q->Open();
    q->First();
    RDprint.Abrir();
    if (ComSetup) Confirma(RDprint);
    try {
        Nota n(Tela, RDprint);
        Paginas(n, Corpo);
        q->Close();
        RDprint.Fechar();
    } catch (...) {
        FechaAposFalha(RDprint);
        throw;
    }
}

void ConfiguraTamanho(rdprint::TRDprint& RDprint, int Linhas, int Colunas, rdprint::TSize Fonte) {
    RDprint.TamanhoQteLinhas = Linhas;
    RDprint.TamanhoQteColunas = Colunas;
    RDprint.FonteTamanhoPadrao = Fonte;
}

// ---- numbers and write-back ---------------------------------------------------------------

void Numera(Nota& N, std::string_view Marca) {
    if (N.Tela.controla_formulario != 0) return;
    N.Tela.numero_nota_inicial = ImpressaoComum::ProximaNota(N.Numero("Codigo_Empresa"), Marca);
}

namespace {

// Outside the database numbering no number is taken; a note printed before
// ("I") shows its own. True in either case.
bool SemNumeroNovo(Nota& N) {
    TF_Nota_Faturada& t = N.Tela;
    if (t.controla_formulario != 0) return true;
    if (N.Texto("SITUACAO") != "I") return false;
    t.numero_nota_inicial = N.Numero("nota_saida");
    return true;
}

}  // namespace

void NumeraEReserva(Nota& N, std::string_view Marca) {
    if (SemNumeroNovo(N)) return;
    TF_Nota_Faturada& t = N.Tela;
    Numera(N, Marca);
    if (N.Previa()) return;
    // Still under the lock: the titles' commit, which frees it, makes the
    // number taken for every other workstation.
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr, {std::string("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA ") + foundation::kGravaSequenciaNota +
                  " WHERE CODIGO_EMPRESA = :empresa"}));
    q->ParamByName("nota").SetAsFloat(t.numero_nota_inicial);
    q->ParamByName("empresa").SetAsFloat(N.Numero("codigo_empresa"));
    q->ExecSQL();
}

void NumeraEmTransacao(Nota& N, std::string_view Marca) {
    if (SemNumeroNovo(N)) return;
    TF_Nota_Faturada& t = N.Tela;
    ImpressaoComum::EmTransacao(*N.Dados.Database(), [&] {
        t.numero_nota_inicial =
            ImpressaoComum::SaltaFinalZerado(ImpressaoComum::ProximaNota(N.Numero("codigo_empresa"), Marca, false));
        GravaSempre(N, Gravacao::Nota);
    });
}

void RenumeraTitulos(Nota& N) {
    // A note printed before keeps its number, and its titles carry that one:
    // under a typed first number its form shows the counter, which another
    // note takes next.
    const bool impressa = N.Texto("SITUACAO") == "I";
    db::TQuery* q = N.Tela.Q_Atualiza_Titulo;
    q->Close();
    q->ParamByName("nota").SetAsFloat(impressa ? N.Numero("nota_saida") : N.Tela.numero_nota_inicial);
    q->ParamByName("sequencial_pedido").SetAsFloat(N.Numero("sequencial_pedido"));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(N.Numero("sequencial_nota_saida"));
    q->ExecSQL();
}

void GravaImpressao(Nota& N, Gravacao G) {
    if (N.Previa() || N.Texto("SITUACAO") == "I") return;
    GravaSempre(N, G);
}

void GravaSempre(Nota& N, Gravacao G) {
    TF_Nota_Faturada& t = N.Tela;
    db::TQuery* q = G == Gravacao::NotaC ? t.Q_Atualiza_NotaC : t.Q_Atualiza_Nota;
    q->Close();
    q->ParamByName("nota").SetAsFloat(t.numero_nota_inicial);
    q->ParamByName("empresa").SetAsFloat(N.Numero("codigo_empresa"));
    q->ParamByName("sequencial_pedido").SetAsFloat(N.Numero("sequencial_pedido"));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(N.Numero("sequencial_nota_saida"));
    if (G == Gravacao::NotaC) {
        q->ParamByName("serie").SetAsString(N.Texto("serie_categoria"));
        q->ParamByName("especie").SetAsString(N.Texto("especie_categoria"));
    }
    q->ExecSQL();
    if (t.controla_formulario > 0) t.numero_nota_inicial = t.numero_nota_inicial + 1;
}

void AvancaAposGravar(Nota& N) {
    TF_Nota_Faturada& t = N.Tela;
    if (t.controla_formulario != 0) t.numero_nota_inicial = t.numero_nota_inicial + 1;
    const rtl::Variant c = U_KORVA::RetornaConfiguracao("controla_formulario");
    if (!c.IsNullOrEmpty() && c.AsFloat() > 0) t.numero_nota_inicial = t.numero_nota_inicial + 1;
}

std::string CGCTransportadora(Nota& N, std::string_view Marca) {
    std::string d;
    if (!N.Dados.FieldByName("sequencial_transportadora").IsNull()) {
        const std::string tag = Marca.empty() ? std::string() : std::string(Marca) + " ";
        std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
            nullptr, {" SELECT " + tag + "E.TIPO_ENTIDADE, E.CPF_CNPJ ", " FROM KORVA_VEN.ENTIDADE E, ",
                      " KORVA_VEN.TRANSPORTADORA T ", " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP ",
                      " AND E.ID_ENTIDADE = T.ID_ENTIDADE "}));
        q->ParamByName("SEQUENCIAL_TRANSP").SetAsFloat(N.Numero("SEQUENCIAL_TRANSPORTADORA"));
        q->Open();
        if (!q->Eof())
            d = ImpressaoComum::CortaCGC(q->FieldByName("CPF_CNPJ").AsString(),
                                         q->FieldByName("TIPO_ENTIDADE").AsString() == "J" ? "J" : "F");
    }
    return d.empty() ? ImpressaoComum::CortaCGC(N.Texto("CGC_TRANSPORTADORA"), "J") : d;
}

Tabela CabecalhoLista(const ColunasCabecalho& C) {
    using namespace ImpressaoComum;
    return {
        {2, C.Marca, Padrao, Fixo("XX")},
        {7, C.Natureza, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO")},
        {7, C.Operacao, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, C.Cliente, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {10, C.CGC, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {10, C.Emissao, Padrao, Campo("DATA_EMISSAO")},
        {12, C.Endereco, Padrao, Campo("ENDERECO_CLIENTE")},
        {12, C.Bairro, Padrao, Campo("BAIRRO_CLIENTE")},
        {12, C.Cep, Padrao, Campo("CEP_CLIENTE")},
        {12, C.Saida, Padrao, Campo("DATA_SAIDA", 10)},
        {14, C.Cidade, Padrao, Campo("CIDADE_CLIENTE")},
        {14, C.Uf, Padrao, Campo("UF_CLIENTE")},
        {14, C.Inscricao, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
}

// ---- the text family --------------------------------------------------------------------------

std::string EspacosDireita(std::string_view Texto, int Tamanho) { return ImpressaoComum::CompletaEsquerda(Texto, Tamanho); }

namespace {

void Avanca(int& linha, int* corpo, const Observacoes& O, int linhas) {
    linha += linhas;
    if (O.ContaCorpo && corpo) *corpo += linhas;
}

// A piece as the printer gets it: the line breaks that end or split it
// would move the paper or the head under the form.
std::string SemQuebras(std::string_view t) {
    std::string r;
    for (char c : t)
        if (c != '\r' && c != '\n') r += c;
    return r;
}

void ImprimeLinha(rdprint::TRDprint& rd, int linha, const Observacoes& O, std::string_view texto) {
    const std::string t = SemQuebras(texto);
    if (t.empty()) return;
    if (O.Estilo.Empty())
        rd.Imp(linha, O.Coluna, t, vcl::clNone);
    else
        rd.ImpF(linha, O.Coluna, t, O.Estilo, vcl::clNone);
}

}  // namespace

void ImprimeObservacaoPartes(Nota& N, std::string_view Texto, const Observacoes& O) {
    const std::string t = U_KORVA::JuntaLinhas(Texto);
    const int n = ImpressaoComum::ImprimePartes(N.RDprint, N.Linha, O.Coluna, t, O.Largura, O.Partes, O.Estilo);
    Avanca(N.Linha, &N.Corpo, O, n);
}

void ImprimeObservacaoLinhas(Nota& N, std::string_view Texto, const Observacoes& O) {
    ImprimeObservacaoLinhas(N.RDprint, N.Linha, Texto, O, &N.Corpo);
}

void ImprimeObservacaoLinhas(rdprint::TRDprint& RDprint, int& Linha, std::string_view Texto, const Observacoes& O,
                             int* Corpo) {
    std::string resto = O.Dobra ? U_Geral::TrocaCaracteresEspeciais(Texto) : std::string(Texto);
    if (resto.find('\r') == std::string::npos) {
        ImprimeLinha(RDprint, Linha, O, resto);
        return;
    }
    for (bool primeira = true; !resto.empty(); primeira = false) {
        if (O.AntesDaLinha && !primeira) O.AntesDaLinha();
        const size_t cr = resto.find('\r');
        const std::string semLf = U_KORVA::SubstituiTexto(resto, "\n", "");
        if (cr == std::string::npos) {
            ImprimeLinha(RDprint, Linha, O, semLf);
            break;
        }
        // The cut is counted on the text with its line feeds and taken from
        // the text without them, as the form's routine always did.
        const int a = rtl::Length(std::string_view(resto).substr(0, cr)) + 1;
        ImprimeLinha(RDprint, Linha, O, rtl::Copy(semLf, 1, a));
        resto = rtl::Copy(semLf, a + 1, rtl::Length(semLf));
        if (!O.AntesDaLinha) Avanca(Linha, Corpo, O, 1);
    }
}

void RecusaLimite() {
    vcl::MessageDlg(MensagemLimite, vcl::mtInformation, {vcl::mbOK}, 0);
    rtl::Abort();
}

}  // namespace ImpressaoNotaSaida
