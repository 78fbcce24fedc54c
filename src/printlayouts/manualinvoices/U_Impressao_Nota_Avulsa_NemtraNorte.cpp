#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"

#include <cmath>
#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_NemtraNorte {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// The customer's state registration in the mask of its person type and state.
std::string Inscricao(const Registro& r) {
    std::unique_ptr<db::TQuery> q(NovaQuery(
        nullptr, {"Select korva.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "}));
    q->ParamByName("inscricao").SetAsString(r.Dados->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString());
    q->ParamByName("tipo_pessoa").SetAsString(r.Dados->FieldByName("TIPO_PESSOA").AsString());
    q->ParamByName("uf").SetAsString(r.Dados->FieldByName("UF_CLIENTE").AsString());
    q->Open();
    return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

// The number: six digits in "000000" in the form's style; on the six-digit
// form a longer one its last six, in the default font.
Tabela NumeroEm(const Caixa& c, const Forma& F) {
    if (!F.SeisDigitos) return {{c.Linha, c.Coluna, F.Estilo, ImpressaoComum::Numero("000000")}};
    auto longo = [](const Registro& r) { return rtl::Length(NumeroSimples(r.Numero)) > 6; };
    return {{c.Linha, c.Coluna, F.Estilo,
             Se([longo](const Registro& r) { return !longo(r); }, ImpressaoComum::Numero("000000"))},
            {c.Linha, c.Coluna, Padrao, Se(longo, NumeroSeis())}};
}

Tabela Cabecalho(const Forma& F) {
    const CaixasCabecalho& c = F.Cabecalho;
    Tabela t = NumeroEm(c.Numero, F);
    Poe(t, c.XX, Fixo("XX"), F.Estilo);
    if (F.SeisDigitos)  // the code, "-" and the description, 25 in all
        Poe(t, c.Natureza,
            Corta(Junta({Campo("CODIGO_NATUREZA_OPERACAO"), Fixo("-"), Campo("DESCRICAO_NATUREZA_OPERACAO")}), 25),
            F.Estilo);
    else
        Poe(t, c.Natureza, Campo("DESCRICAO_NATUREZA_OPERACAO", 28), F.Estilo);
    Poe(t, c.Operacao, Campo("CODIGO_NATUREZA_OPERACAO"), F.Estilo);
    Poe(t, c.Nome, Campo("NOME_CLIENTE"), F.Estilo);
    Poe(t, c.CGC, CGC("CGC_CLIENTE", "TIPO_PESSOA"), F.Estilo);
    Poe(t, c.Emissao, Campo("DATA_EMISSAO"), F.Estilo);
    Poe(t, c.Endereco, Campo("ENDERECO_CLIENTE"), F.Estilo);
    Poe(t, c.Bairro, Campo("BAIRRO_CLIENTE"), F.Estilo);
    Poe(t, c.CEP, Campo("CEP_CLIENTE"), F.Estilo);
    Poe(t, c.Saida, Campo("DATA_SAIDA"), F.Estilo);
    Poe(t, c.Cidade, Campo("CIDADE_CLIENTE"), F.Estilo);
    Poe(t, c.Fone, Campo("FONE_CLIENTE"), F.Estilo);
    Poe(t, c.UF, Campo("UF_CLIENTE"), F.Estilo);
    Poe(t, c.Inscricao, &Inscricao, F.Estilo);
    // The server's time, hours and minutes, in the default font.
    Poe(t, c.Hora, [](const Registro&) {
        return rtl::Copy(rtl::FormatDateTime("hh:nn:ss", U_KORVA::RetornaDataServidor()), 1, 5);
    });
    return t;
}

// Without form control a note printed for the first time takes the
// company's next number; any other note prints its own.
double Numeracao(const Nota& n, bool SeisDigitos) {
    if (!U_KORVA::FormularioSemControle() || n.Dados.FieldByName("SITUACAO").AsString() == "I")
        return n.Dados.FieldByName("NOTA_SAIDA").AsFloat();
    double numero = ProximaNota(n.Dados.FieldByName("CODIGO_EMPRESA").AsFloat());
    // Six zeros would print as number 000000.
    if (SeisDigitos && numero > 999999 && std::fmod(numero, 1000000) == 0) numero += 1;
    return numero;
}

// The items area: one line an item, the description's further pieces of 40
// (to 200 characters) on lines of their own; a full page ends with
// "A TRANSPORTAR" and the next begins with "DE TRANSPORTE".
void Itens(Nota& n, const Forma& F) {
    Transporte& T = n.T;
    T.ColunaPara = 28;
    T.ColunaDe = 10;
    T.Regra = RegraDe::Positivo;
    db::TQuery& q = *n.Itens;
    int linhasNota = 0;
    for (q.First(); !q.Eof(); q.Next()) ++linhasNota;
    T.Inicia(1);
    const Tabela numero = NumeroEm(F.Numero, F);
    // A description piece that breaks the page prints below "DE TRANSPORTE"
    // without counting as one of the new page's rows.
    auto passo = [&] {
        if (T.PaginaCheia(F.Linhas) && linhasNota > F.Linhas) {
            T.ImprimePara(n.RDprint, ++n.Linha);
            ImpressaoComum::Imprime(n.RDprint, F.Asteriscos, n.DaNota());
            ImpressaoComum::Imprime(n.RDprint, numero, n.DaNota());
            n.RDprint.Novapagina();
            T.NovaPagina();
            ImprimeCabecalho(n);
            n.Linha = F.Cursor;
        }
        ++n.Linha;
        if (T.ImprimeDe(n.RDprint, n.Linha)) ++n.Linha;
    };
    n.Linha = F.LinhaItens;
    for (q.First(); !q.Eof(); q.Next()) {
        ++T.LinhasPagina;
        ImpressaoComum::Imprime(n.RDprint, n.L.Item, Registro{&q, n.Numero}, n.Linha);
        T.Total += q.FieldByName("VALOR_TOTAL").AsFloat();
        const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
        n.Escreve(n.Linha, F.Descricao, rtl::Copy(d, 1, 40), F.EstiloItem);
        for (int k = 1; k < 5 && rtl::Length(d) > 40 * k; ++k) {
            ++T.LinhasPagina;
            ++linhasNota;
            passo();
            n.Escreve(n.Linha, F.Descricao, rtl::Copy(d, 40 * k + 1, 40), F.EstiloItem);
        }
        passo();
    }
    n.Linha = F.LinhaObservacao;
    n.Corpo = 0;
}

}  // namespace

Layout Monta(const Forma& F) {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.NomeComCodigo = false;
    L.ItensSoDaNota = true;
    L.Numeracao = [seis = F.SeisDigitos](const Nota& n) { return Numeracao(n, seis); };
    L.Dialogo = true;
    L.Setup = false;
    L.Linhas = 66;
    L.Colunas = 166;
    L.LPP.reset();
    L.Fonte = rdprint::S12cpp;
    L.Cabecalho = Cabecalho(F);
    L.Item = {
        {0, F.Codigo, Padrao, Se([](const Registro& r) { return !r.Dados->FieldByName("CODIGO_PRODUTO").IsNull(); },
                                 ValorR("CODIGO_PRODUTO", "#####", 5))},
        {0, F.Situacao, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, F.Unidade, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, F.Quantidade, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, F.Peso, Padrao, ValorR("PESO", F.MascaraPeso, 6)},
        {0, F.Unitario, Padrao, ValorR("VALOR_UNITARIO", "###,##0.00", 8)},
        {0, F.Total, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, F.Icms, Padrao, Valor("ICMS", "#0")},
    };
    for (Celula& c : L.Item) c.Estilo = F.EstiloItem;
    L.Itens = [F](Nota& n) { Itens(n, F); };
    // The body observation in four lines of 90; no ICMS-group observations.
    L.ColunaObservacao = 7;
    L.LarguraCorpo = 90;
    L.PartesCorpo = 4;
    L.PartesIcms = 0;
    L.Totais = TabelaCaixas(F.Totais);
    for (Celula& c : L.Totais)
        if (c.Estilo.Empty()) c.Estilo = F.Estilo;
    L.Adicional = Adicionais{.Linha = F.Adicional.Linha, .Coluna = F.Adicional.Coluna, .Largura = 42, .Partes = 4,
                              .Estilo = F.EstiloAdicional};
    L.Canhoto = NumeroEm(F.Numero, F);
    return L;
}

Tabela Asteriscos(int Linha1, int Linha2, std::array<int, 5> Colunas,
                  std::initializer_list<std::tuple<int, int, const char*>> Outros) {
    Tabela t;
    for (int linha : {Linha1, Linha2})
        for (int coluna : Colunas) t.push_back({linha, coluna, Padrao, Fixo("******")});
    for (const auto& [linha, coluna, run] : Outros) t.push_back({linha, coluna, Padrao, Fixo(run)});
    return t;
}

namespace {

Forma NemtraNorte() {
    Forma F;
    F.Cabecalho = {.XX = {2, 61}, .Numero = {2, 88}, .Natureza = {7, 2}, .Operacao = {7, 31},
                   .Nome = {10, 2}, .CGC = {10, 62}, .Emissao = {10, 86},
                   .Endereco = {12, 2}, .Bairro = {12, 53}, .CEP = {12, 73}, .Saida = {12, 86},
                   .Cidade = {14, 2}, .Fone = {14, 37}, .UF = {14, 57}, .Inscricao = {14, 62}, .Hora = {14, 86}};
    F.Totais = {.BaseIcms = {40, 14}, .Icms = {40, 30}, .BaseSubstituicao = {40, 55}, .IcmsSubstituicao = {40, 70},
                .TotalProdutos = {40, 82},
                .Frete = {42, 14}, .Seguro = {42, 30}, .Despesas = {42, 55}, .IPI = {42, 70}, .Total = {42, 82},
                .Transportadora = {45, 4}, .TipoFrete = {45, 57}, .Placa = {45, 59}, .CGCTransportadora = {45, 75},
                .EnderecoTransportadora = {47, 4}, .CidadeTransportadora = {47, 48}, .UFTransportadora = {47, 70},
                .IETransportadora = {47, 75},
                .Volumes = {49, 10}, .Especie = {49, 20}, .PesoBruto = {49, 67}, .PesoLiquido = {49, 84},
                .Substituicao = false, .LarguraPeso = 0, .PlacaComp12 = false, .MascaraPeso = "###.000"};
    F.Asteriscos = Asteriscos(40, 42, {14, 30, 55, 70, 82},
                              {{45, 4, "****************"}, {45, 57, "**"}, {45, 59, "********"}, {45, 75, "********"},
                               {47, 4, "****************"}, {47, 48, "****************"}, {47, 70, "***"},
                               {47, 75, "*********"},
                               {49, 10, "***"}, {49, 20, "*****"}, {49, 67, "*******"}, {49, 84, "*******"}});
    return F;
}

}  // namespace

void ImpressaoNotaAvulsaNemtraNorte(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta(NemtraNorte());
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_NemtraNorte
