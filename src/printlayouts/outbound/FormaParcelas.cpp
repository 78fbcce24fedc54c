#include "printlayouts/outbound/FormaParcelas.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace FormaParcelas {

using namespace ImpressaoComum;

namespace {

const char* const kMascara = "###,###,##0.00";

const db::TField& F(const Registro& r, const char* campo) { return r.Dados->FieldByName(campo); }

// Instalments side by side from the form's line, a line's worth at its
// columns; a later line's first amount in "###,##0.00". The last line they
// printed on (0: none).
int Parcelas(Nota& n, const Forma& M) {
    db::TQuery& q = *n.Tela.Q_Fatura;
    q.Close();
    q.ParamByName("Sequencial_Nota_Saida").SetAsFloat(n.Numero("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    const size_t porLinha = M.ColunasParcela.size();
    int L = M.LinhaParcelas, ultima = 0;
    size_t c = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (++c > porLinha) {
            c = 1;
            ++L;
        }
        const char* mascara = c == 1 && L > M.LinhaParcelas ? "###,##0.00" : kMascara;
        const auto [data, valor] = M.ColunasParcela[c - 1];
        Escreve(n.RDprint, L, data, ImpressaoComum::TextoCampo(q.FieldByName("data_vencimento")));
        Escreve(n.RDprint, L, valor, U_Geral::AlinhaDireita(Mascara(mascara, q.FieldByName("valor").AsFloat()), 10));
        ultima = L;
    }
    q.Close();
    return ultima;
}

void Linha(Nota& n, db::TQuery& q, const Forma& M, bool suframa) {
    rdprint::TRDprint& rd = n.RDprint;
    const int L = n.Linha;
    auto total = [&](double t) {
        if (t != 0) Escreve(rd, L, 65, CompletaEsquerda(Mascara(kMascara, t), 10), M.EstiloTexto);
    };
    if (!q.FieldByName("codigo_produto").IsNull()) {
        Imprime(rd, M.Produto, n.DoItem(), L);
        if (!suframa) Imprime(rd, M.ProdutoSemSuframa, n.DoItem(), L);
    } else if (!q.FieldByName("observacao_corpo").IsNull()) {
        Escreve(rd, L, 2, U_KORVA::JuntaLinhas(q.FieldByName("observacao_corpo").AsString()), M.EstiloObservacao);
        total(q.FieldByName("DESCONTO_SUFRAMA").AsFloat());
    } else {
        const bool selo = q.FieldByName("TIPO").AsFloat() == 3;
        // The load's seal prints on the note of its first loading order;
        // the others keep the row empty.
        if (selo && n.Numero("ORDEM_CARREGAMENTO") != n.Numero("MENOR_ORDEM_CARREGAMENTO")) return;
        Escreve(rd, L, selo ? M.ColunaSelo : M.ColunaTexto, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 40),
                M.EstiloTexto);
        const double t = q.FieldByName("TOTAL_ITEM").AsFloat();
        if (t > 0) total(t);
    }
}

void FechaFolha(Nota& n, const Forma& M, int p, int P) {
    Imprime(n.RDprint, M.Continuacao, n.DaNota());
    Escreve(n.RDprint, M.MarcaContinua.Linha, M.MarcaContinua.Coluna, M.TextoMarca(p, P, true));
    Imprime(n.RDprint, M.Rodape, n.DaNota());
}

void ImprimeNota(Nota& n, const Forma& M) {
    TF_Nota_Faturada& t = n.Tela;
    rdprint::TRDprint& rd = n.RDprint;
    t.numero_nota_inicial = n.Numero("nota_saida");
    Imprime(rd, M.Cabecalho, n.DaNota());
    Imprime(rd, M.CabecalhoPrimeira, n.DaNota());
    const bool suframa = BlocosVantor::SuframaValido(n);
    db::TQuery* par = t.Q_Parametros;
    if (M.Selo.Linha && par->Active() && !par->IsEmpty() && par->FieldByName("utiliza_selo_fiscal").AsFloat() == 1)
        Escreve(rd, M.Selo.Linha, M.Selo.Coluna, "ESTA NF ACOMPANHA SELO FISCAL N. " + n.Texto("SELO_FISCAL"));
    const int parcelas = Parcelas(n, M);

    db::TQuery& itens = *t.Q_Item_Nota;
    itens.Close();
    itens.SQL().Clear();
    itens.SQL().SetText((t.*M.Itens)->SQL().Text());
    itens.ParamByName("sequencial_nota_saida").SetAsFloat(n.Numero("sequencial_nota_saida"));
    itens.Open();
    const FolhasNota::Passos passos{
        [&M, suframa](Nota& x, db::TQuery& q) { Linha(x, q, M, suframa); },
        [&M](Nota& x, int p, int P) { FechaFolha(x, M, p, P); },
        [&M](Nota& x) {
            Imprime(x.RDprint, M.Cabecalho, x.DaNota());
            Imprime(x.RDprint, M.CabecalhoContinua, x.DaNota());
        },
        nullptr,
    };
    // Instalments that reach the item area push its rows below them.
    const FolhasNota::Contagem c = FolhasNota::Itens(n, itens, M.Folhas, passos, parcelas);
    if (M.AposItens) M.AposItens(n, c.P);

    // The last sheet.
    par->Close();
    par->ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    par->Open();
    db::TQuery& frete = BlocosVantor::AbreFrete(n);
    const bool freteTabela = !frete.IsEmpty() && frete.FieldByName("tipo_frete").AsFloat() == 1;
    const bool imprimeFrete = !par->IsEmpty() && par->FieldByName("imprime_frete_nota").AsFloat() != 0;
    Escreve(rd, M.Frete.Linha, M.Frete.Coluna,
            CompletaEsquerda(!imprimeFrete && !freteTabela ? std::string("0,00") : Mascara(kMascara, n.Numero("frete")), 10));
    Imprime(rd, M.Totais, n.DaNota());
    if (c.P > 1) Escreve(rd, M.MarcaUltima.Linha, M.MarcaUltima.Coluna, M.TextoMarca(c.P, c.P, false));

    auto ncm = BlocosVantor::AbreClassificacoes(n, "/*PRG#6197*/");
    M.Classificacoes(n, *ncm, c.P);
    Imprime(rd, M.Rodape, n.DaNota());

    // A note printed before is printed again as it stands.
    const std::string serie = FolhasNota::SerieOuUm(n, "");
    if (n.Texto("situacao") != "I") FolhasNota::GravaImpressa(n, serie, "");
}

}  // namespace

void Imprime(const Forma& M, TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    rdprint::TRDprint& rd = *t.RDprint;
    rd.OpcoesPreview.Preview = true;
    ImpressaoNotaSaida::ConfiguraPagina(rd, M.Pagina);
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(
        t, rd,
        [&M](Nota& n) {
            if (M.PortaPorTipo) FolhasNota::Porta(n, "");
            n.RDprint.Abrir();
            // The screen's cancel handler raises the silent abort; a
            // component without one must stop the call all the same.
            if (!n.RDprint.Setup()) rtl::Abort();
        },
        [&M](Nota& n) { ImprimeNota(n, M); });
}

FolhasNota::Folhas Folhas(int Linhas, int Inicio) {
    FolhasNota::Folhas f;
    f.Linhas = Linhas;
    f.Inicio = Inicio;
    f.DescontaTransporte = false;
    f.SoComSeguinte = true;
    ImpressaoComum::Transporte& tr = f.Transporte;
    tr.TextoPara = "A TRANSPORTAR" + std::string(43, '.');
    tr.ColunaPara = 8;
    tr.ColunaValorPara = 66;
    tr.LarguraPara = 9;
    tr.TextoDe = "DE TRANSPORTE" + std::string(43, '.');
    tr.ColunaDe = 8;
    tr.ColunaValorDe = 65;
    tr.LarguraDe = 10;
    tr.Estilo = Comp12;
    return f;
}

void DefineTotais(Forma& M, const PosicoesTotais& P) {
    const auto& v = P.ColunasValores;
    const auto& f = P.ColunasFrete;
    const auto& t = P.ColunasTransportador;
    const auto& e = P.ColunasEndereco;
    const auto& o = P.ColunasVolumes;
    M.Frete = {P.Frete, f[0]};
    M.Totais = {
        {P.Valores, v[0], Padrao, E("BASE_ICMS", kMascara, 10)},
        {P.Valores, v[1], Padrao, E("IMPOSTO_ICMS", kMascara, 10)},
        {P.Valores, v[2], Padrao, E("total_produtos", kMascara, 10)},
        {P.Frete, f[1], Padrao, E("despesas_acessorias", kMascara, 10)},
        {P.Frete, f[2], Padrao, E("VALOR_TOTAL_IPI", kMascara, 10)},
        {P.Frete, f[3], Padrao, E("valor_total", kMascara, 10)},
        {P.Transportador, t[0], Padrao, Campo("razao_social_transportadora")},
        {P.Transportador, t[1], Padrao, Campo("tipo_frete")},
        {P.Transportador, t[2], P.EstiloPlaca, Campo("PLACA_VEICULO")},
        {P.Transportador, t[3], Padrao, CGCTransportadora()},
        {P.Endereco, e[0], Padrao, Campo("endereco_transportadora")},
        {P.Endereco, e[1], Padrao, Campo("cidade_transportadora")},
        {P.Endereco, e[2], Padrao, Campo("uf_transportadora")},
        {P.Endereco, e[3], Padrao, InscricaoTransportadora()},
        {P.Volumes, o[0], Padrao, Campo("quantidade_volumes")},
        {P.Volumes, o[1], Padrao, Campo("especie_volumes")},
        {P.Volumes, o[2], Padrao, Campo("marca")},
        {P.Volumes, o[3], Padrao, SoEstrangeiro(E("peso_bruto", "###.00", 10))},
        {P.Volumes, o[4], Padrao, E("peso_liquido", "###.00", 10)},
    };
}

void Asteriscos(Forma& M, const PosicoesAsteriscos& P) {
    Tabela& a = M.Continuacao;
    const std::string d(10, '*'), v(20, '*');
    for (int linha : P.LinhasValores)
        for (int coluna : P.ColunasValores) a.push_back({linha, coluna, Padrao, Fixo(d)});
    for (const auto& [coluna, texto] : P.MarcasTransportador) a.push_back({P.Transportador, coluna, Padrao, Fixo(texto)});
    const std::array<std::string, 4> endereco{v, v, "**", d};
    for (size_t i = 0; i < 4; ++i) a.push_back({P.Endereco, P.ColunasEndereco[i], Padrao, Fixo(endereco[i])});
    for (size_t i = 0; i < 6; ++i) a.push_back({P.Volumes, P.ColunasVolumes[i], Padrao, Fixo(i ? d : std::string("**"))});
}

Conteudo InscricaoTransportadora() {
    return [](const Registro& r) {
        const std::string i = F(r, "inscricao_estadual_transp").AsString();
        return i == "0" ? std::string() : i;
    };
}

Conteudo SoEstrangeiro(Conteudo C) {
    return Se([](const Registro& r) { return F(r, "tipo_pessoa").AsString() == "E"; }, std::move(C));
}

Conteudo HoraServidor() {
    return [](const Registro&) { return rtl::FormatDateTime("hh:nn:ss", U_KORVA::RetornaDataServidor()); };
}

Tabela CabecalhoParvel() {
    return {
        {6, 52, Padrao, Fixo("XX")},
        {6, 70, Expandido, Numero("000000")},
        {11, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 28, Comp20, BlocosVantor::CodigoOperacao()},
        {14, 2, Comp17, Campo("NOME_CLIENTE", 94)},
        {14, 53, Padrao, BlocosVantor::CGCCliente()},
        {14, 73, Padrao, Campo("DATA_EMISSAO")},
        {16, 2, Comp17, Campo("ENDERECO_CLIENTE", 77)},
        {16, 49, Comp17, Campo("BAIRRO_CLIENTE", 23)},
        {16, 62, Padrao, Campo("CEP_CLIENTE")},
        {16, 73, Padrao, Campo("DATA_SAIDA")},
        {18, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {18, 38, Comp17, Campo("FONE_CLIENTE")},
        {18, 49, Padrao, Campo("UF_CLIENTE")},
        {18, 53, Padrao, BlocosVantor::InscricaoCliente()},
    };
}

Conteudo E(std::string Campo, std::string Mascara, int Largura) {
    return ValorR(std::move(Campo), std::move(Mascara), Largura);
}

}  // namespace FormaParcelas
