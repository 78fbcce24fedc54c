#include "printlayouts/outbound/BlocosNemtra.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "printlayouts/outbound/FolhasNota.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace BlocosNemtra {

using ImpressaoComum::Registro;

namespace {

constexpr const char* kMascara = "###,###,##0.00";

void Escreve(Nota& n, int linha, int coluna, const rdprint::TFonte& estilo, const std::string& texto) {
    if (texto.empty()) return;
    if (estilo.Empty())
        n.RDprint.Imp(linha, coluna, texto, vcl::clNone);
    else
        n.RDprint.ImpF(linha, coluna, texto, estilo, vcl::clNone);
}

void Escreve(Nota& n, const Lugar& l, const std::string& texto) {
    if (l.Linha) Escreve(n, l.Linha, l.Coluna, l.Estilo, texto);
}

// The fixed lines of the two producing plants.
struct Abate {
    const char* Frase;
    const char* Planta;
};
constexpr Abate kAbate1{"GADO ABATIDO E PRODUTOS ELABORADOS NO FRIGORIFICO NEMTRA ALIMENTOS LTDA - SIF 1234",
                        "ARACATUBA - SP - CNPJ 12.345.678/0001-95"};
constexpr Abate kAbate2{"GADO ABATIDO E PRODUTOS ELABORADOS NA UNIDADE NEMTRA NORTE ALIMENTOS LTDA - SIF 4321",
                        "REDENCAO - PA - CNPJ 12.345.678/0002-76"};

// The registration as the database lays it out for the customer's state.
std::string Inscricao(const Nota& n) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(
        nullptr,
        {"Select korva.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "}));
    q->ParamByName("inscricao").SetAsString(n.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    q->ParamByName("tipo_pessoa").SetAsString(n.Texto("TIPO_PESSOA"));
    q->ParamByName("uf").SetAsString(n.Texto("UF_CLIENTE"));
    q->Open();
    return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

void Numero(Nota& n, const LayoutNemtra& L) {
    const double numero = n.Tela.numero_nota_inicial;
    const bool longo = L.SeisDigitos && rtl::Length(ImpressaoComum::NumeroSimples(numero)) > 6;
    for (const Lugar& l : L.Numero) {
        if (longo)
            n.RDprint.Imp(l.Linha, l.Coluna, ImpressaoComum::UltimosSeis(numero), vcl::clNone);
        else
            Escreve(n, l, ImpressaoComum::Mascara("000000", numero));
    }
}

db::TQuery& AbreItens(Nota& n, const LayoutNemtra& L, const std::string& metodo) {
    TF_Nota_Faturada& t = n.Tela;
    db::TQuery* q = t.Q_Item_Nota;
    q->Close();
    if (!L.MetodoItens.empty() && metodo == L.MetodoItens) {
        q->SQL().Clear();
        q->SQL().SetText(t.Q_Item_Nota_MetodoC->SQL().Text());
    }
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    q->Open();
    q->First();
    return *q;
}

void Reabre(db::TQuery* q, const char* parametro, double valor) {
    q->Close();
    q->ParamByName(parametro).SetAsFloat(valor);
    q->Open();
}

void Nota1(Nota& n, const LayoutNemtra& L, const std::string& metodo) {
    TF_Nota_Faturada& t = n.Tela;
    // Numbering; a sequence number ending in six zeros would print as the
    // form's first number again.
    ImpressaoNotaSaida::Numera(n);
    if (L.SeisDigitos && t.controla_formulario == 0)
        t.numero_nota_inicial = ImpressaoComum::SaltaFinalZerado(t.numero_nota_inicial);

    // Header, on every page of the note. The seal parameter is read from
    // the parameters as they stand before this note reopens them.
    const Registro nota = n.DaNota();
    const std::string inscricao = Inscricao(n);
    const std::string hora = L.Hora.Linha ? rtl::Copy(rtl::TimeToStr(U_KORVA::RetornaDataServidor()), 1, 5) : "";
    const bool selo = ValorDe(t.Q_Parametros, "utiliza_selo_fiscal") == 1;
    const auto cabecalho = [&](Nota& m) {
        Numero(m, L);
        ImpressaoComum::Imprime(m.RDprint, L.Cabecalho, nota);
        Escreve(m, L.Inscricao, inscricao);
        Escreve(m, L.Hora, hora);
        if (selo) Escreve(m, L.Selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + m.Texto("SELO_FISCAL"));
    };
    cabecalho(n);

    // Items, within the form's item area.
    db::TQuery& itens = AbreItens(n, L, metodo);
    const int quantos = ItensNaArea(
        n, itens, L.Itens, [&](Nota& m) { ImpressaoComum::Imprime(m.RDprint, L.Produto, m.DoItem(), m.Linha); },
        cabecalho);

    // Observations: the note's own text, then (on the forms without a box
    // of their own for them) the rows of Q_Observacao.
    n.Linha = InicioObservacoes(quantos, L.InicioObservacoes, L.Itens.Primeira);
    db::TQuery& obs = BlocosVantor::AbreObservacoes(n);
    const Lugar corpo{0, 11, {}};
    if (!n.Dados.FieldByName("Observacoes_Corpo").IsNull()) ImprimeDobrado(n, n.Texto("Observacoes_Corpo"), corpo);
    if (!L.LinhasObservacao.Linha)
        for (obs.First(); !obs.Eof(); obs.Next()) ImprimeDobrado(n, obs.FieldByName("observacao").AsString(), corpo);

    // Parameters of the user's company, the freight table, the net weight.
    t.Q_Parametros->Close();
    t.Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    t.Q_Parametros->Open();
    db::TQuery& frete = BlocosVantor::AbreFrete(n);
    Reabre(t.Q_PesoNota, "sequencial_nota_saida", n.Numero("Sequencial_nota_saida"));
    const double f = n.Numero("frete");

    // Totals, carrier and volumes.
    ImpressaoComum::Imprime(n.RDprint, L.Totais, nota);
    const bool semFrete = ValorDe(t.Q_Parametros, "imprime_frete_nota") == 0 && ValorDe(&frete, "tipo_frete") != 1;
    Escreve(n, L.Frete, semFrete ? std::string("0,00") : ImpressaoComum::Mascara(kMascara, f));
    const std::string cgc = n.Texto("cgc_transportadora");
    Escreve(n, L.CGCTransportadora,
            L.CGCTransportadoraCortado && rtl::Length(cgc) == 14 ? ImpressaoComum::CortaCGC(cgc, "J") : cgc);
    const bool diversos = itens.Active() && !itens.IsEmpty() && itens.FieldByName("QUANTIDADE").AsFloat() > 1;
    Escreve(n, L.Especie, diversos ? std::string("DIVERSOS") : n.Texto("especie_volumes"));
    Escreve(n, L.PesoNota, ImpressaoComum::Mascara("###.000", ValorDe(t.Q_PesoNota, "peso_liquido")));

    // The rows of Q_Observacao in their own box.
    if (L.LinhasObservacao.Linha) {
        n.Linha = L.LinhasObservacao.Linha;
        for (obs.First(); !obs.Eof(); obs.Next())
            ImprimeDobrado(n, obs.FieldByName("observacao").AsString(), L.LinhasObservacao, L.LimiteLinhas);
    }
    if (L.AposTotais) L.AposTotais(n, L);

    // The producing plant.
    if (L.Abate.Linha && TemAbate(n)) {
        const Abate& a = n.Numero("Codigo_Empresa") == 1 ? kAbate1 : kAbate2;
        Escreve(n, L.Abate.Linha, L.Abate.Coluna, L.Abate.Estilo, a.Frase);
        Escreve(n, L.Abate.Linha + 1, L.Abate.Coluna, L.Abate.Estilo, a.Planta);
    }

    ImpressaoComum::Imprime(n.RDprint, L.Canhoto, nota);
    // Every note placed is recorded under its number (the block commits).
    ImpressaoNotaSaida::GravaSempre(n, ImpressaoNotaSaida::Gravacao::Nota);
}

}  // namespace

int ItensNaArea(Nota& n, db::TQuery& itens, const AreaItens& a, const std::function<void(Nota&)>& linha,
                const std::function<void(Nota&)>& cabecalho, const std::function<void(Nota&)>& fechaPagina) {
    // A page holds the area's lines but the last, which takes the carried
    // total; a page after a break opens with the total, one row less.
    const int linhas = a.Ultima - a.Primeira + 1;
    FolhasNota::Folhas f;
    f.Linhas = linhas - 1;
    f.Inicio = a.Primeira - 1;
    f.DescontaTransporte = true;
    f.SoComSeguinte = true;
    f.Minimo = linhas;
    f.Transporte = ImpressaoComum::Transporte{};
    f.Transporte.ColunaPara = a.Coluna;
    f.Transporte.ColunaDe = a.Coluna;
    f.Transporte.Estilo = a.Estilo;
    FolhasNota::Passos p;
    p.Linha = [&](Nota& n, db::TQuery&) { linha(n); };
    p.Cabecalho = cabecalho;
    if (fechaPagina) p.FechaFolha = [&](Nota& n, int, int) { fechaPagina(n); };
    return FolhasNota::Itens(n, itens, f, p).N;
}

Tabela Transportador(int l, int colunaTipoFrete) {
    using namespace ImpressaoComum;
    return {
        {l, 2, {}, Campo("razao_social_transportadora")},
        {l, colunaTipoFrete, {}, Campo("tipo_frete")},
        {l, 59, {}, Campo("PLACA_VEICULO")},
        {l + 2, 2, {}, Campo("endereco_transportadora")},
        {l + 2, 48, {}, Campo("cidade_transportadora")},
        {l + 2, 70, {}, Campo("uf_transportadora")},
        {l + 2, 75, {}, Campo("inscricao_estadual_transp")},
        {l + 4, 10, {}, Campo("quantidade_volumes")},
        {l + 4, 67, {}, Valor("peso_bruto", "###.000")},
    };
}

Tabela Canhoto(int l, const rdprint::TFonte& estilo) {
    using namespace ImpressaoComum;
    return {
        {l, 20, estilo, Campo("NOME_CLIENTE")},
        {l, 75, estilo, Junta({Fixo("R$ "), Valor("valor_total", "###,###,##0.00")})},
    };
}

double ValorDe(db::TQuery* q, const char* campo) {
    return q && q->Active() && !q->IsEmpty() ? q->FieldByName(campo).AsFloat() : 0.0;
}

bool TemAbate(const Nota& n) {
    const double empresa = n.Numero("Codigo_Empresa");
    return (empresa == 1 && n.Numero("Categoria_pedido_nota") < 210) || empresa == 2;
}

int InicioObservacoes(int itens, int base, int linhaItens) {
    if (itens == 10) return linhaItens + itens;
    if (itens < 10) return base;
    return itens <= 12 ? base + 1 : base + 2;
}

void ImprimeDobrado(Nota& n, std::string_view texto, const Lugar& onde, int limite) {
    for (const std::string& l : rtl::WrapTextLines(U_KORVA::JuntaLinhas(texto), 61)) {
        if (limite && n.Linha > limite) return;
        Escreve(n, n.Linha, onde.Coluna, onde.Estilo, l);
        ++n.Linha;
    }
}

void Imprime(const LayoutNemtra& L, TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    const rtl::Variant v = U_KORVA::RetornaConfiguracao("calculo_faturamento");
    const std::string metodo = v.IsNullOrEmpty() ? std::string() : v.AsString();
    if (L.Dialogo && !t.PrintDialog1->Execute()) return;
    rdprint::TRDprint& rd = *(t.*L.Componente);
    ImpressaoNotaSaida::ConfiguraTamanho(rd, 66, L.Colunas, rdprint::S12cpp);
    ImpressaoNotaSaida::UmJob(t, rd, L.Setup, [&](Nota& n) { Nota1(n, L, metodo); });
}

}  // namespace BlocosNemtra
