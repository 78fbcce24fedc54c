#include "printlayouts/outbound/ContinuacaoVantor.h"

#include <memory>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "misc/Extenso.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace ContinuacaoVantor {

using ImpressaoNotaSaida::Nota;

namespace {

const char* const kMascara = "###,###,##0.00";
const char* const kMascaraTransporte = "##,###,##0.00";
const char* const kFrase = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

std::string AD(const std::string& t, int largura) { return U_Geral::AlinhaDireita(t, largura); }

// The working values of a note: the line counter and the page's body line
// count stand in the note (Linha, Corpo), the carried total here.
struct Pagina {
    Nota& N;
    const LayoutContinuo& L;
    double Transporte = 0;

    void Escreve(int linha, int coluna, const std::string& texto) {
        if (!texto.empty()) N.RDprint.Imp(linha, coluna, texto, vcl::clNone);
    }

    void ImprimeCabecalho() {
        ImpressaoComum::Imprime(N.RDprint, L.Base.Cabecalho, N.DaNota());
        N.Linha = L.InicioCorpo;
        N.Corpo = 0;
    }

    void ImprimeAsteriscos() {
        const PosicoesTotais& t = L.Totais;
        const std::string oito = "********";
        for (int c : t.ColunasValores) Escreve(t.Valores, c, oito);
        for (int c : t.ColunasFrete) Escreve(t.Frete, c, oito);
        const auto& tr = L.AsteriscosTransportador;
        const auto& en = L.AsteriscosEndereco;
        for (size_t i = 0; i < 4; ++i) {
            Escreve(t.Transportador, tr[i], i == 1 ? "*" : oito);
            Escreve(t.Endereco, en[i], i == 2 ? "**" : oito);
            Escreve(t.Volumes, L.AsteriscosVolumes[i], oito);
        }
    }

    // Run after the counters moved for a new body line: a full page closes
    // with the carried total and the next one opens with it.
    void VerificaQuebraPagina() {
        if (N.Corpo <= L.LimiteCorpo) return;
        Escreve(N.Linha, L.ColunaTransporte,
                "A TRANSPORTAR....           " + rtl::FormatFloat(kMascaraTransporte, Transporte));
        ImprimeAsteriscos();
        N.RDprint.Novapagina();
        ImprimeCabecalho();
        ++N.Linha;
        Escreve(N.Linha, L.ColunaTransporte,
                "DE TRANSPORTE....           " + rtl::FormatFloat(kMascaraTransporte, Transporte));
        N.Corpo = 2;
        ++N.Linha;
    }

    void NovaLinha() {
        ++N.Linha;
        ++N.Corpo;
        VerificaQuebraPagina();
    }

    // Slices of 80 from the form's line, as many as the words take.
    void Extenso() {
        TF_Nota_Faturada& t = N.Tela;
        misc::TExtenso componente(nullptr);
        componente.SetValue(N.Numero("valor_total"));
        t.extenso = rtl::AnsiUpperCase(componente.Text());
        for (int linha = L.Extenso.Linha; !rtl::Trim(t.extenso).empty(); ++linha) {
            Escreve(linha, L.Extenso.Coluna, U_Geral::TrocaCaracteresEspeciais(rtl::Copy(t.extenso, 1, 80)));
            t.extenso = rtl::Copy(t.extenso, 81, rtl::Length(t.extenso));
        }
    }

    void Itens(bool suframa) {
        db::TQuery& q = BlocosVantor::AbreItens(N);
        N.Linha = L.InicioCorpo;
        N.Corpo = 0;
        Transporte = 0;
        ImpressaoNotaSaida::Observacoes linhas;
        linhas.Coluna = 11;
        linhas.AntesDaLinha = [this] { NovaLinha(); };
        for (; !q.Eof(); q.Next()) {
            NovaLinha();
            const double total = q.FieldByName("TOTAL_ITEM").AsFloat();
            if (!q.FieldByName("codigo_produto").IsNull()) {
                const ImpressaoComum::Registro r = N.DoItem();
                ImpressaoComum::Imprime(N.RDprint, L.Base.Produto, r, N.Linha);
                if (!suframa) ImpressaoComum::Imprime(N.RDprint, L.Base.ProdutoSemSuframa, r, N.Linha);
                Transporte += total;
            } else if (q.FieldByName("observacao_corpo").IsNull()) {
                Escreve(N.Linha, L.ColunaDescricao, rtl::Copy(q.FieldByName("DESCRICAO").AsString(), 1, 50));
                if (total > 0) Escreve(N.Linha, L.ColunaTotalTexto, AD(rtl::FormatFloat(kMascara, total), 10));
                Transporte += total;
            } else {
                ImpressaoNotaSaida::ImprimeObservacaoLinhas(N, q.FieldByName("observacao_corpo").AsString(), linhas);
                const double desconto = q.FieldByName("DESCONTO_SUFRAMA").AsFloat();
                if (desconto != 0) Escreve(N.Linha, L.ColunaTotalTexto, AD(rtl::FormatFloat(kMascara, desconto), 10));
            }
        }
    }

    void Observacoes() {
        db::TQuery& q = BlocosVantor::AbreObservacoes(N);
        for (; !q.Eof(); q.Next()) {
            std::string texto = U_KORVA::JuntaLinhas(q.FieldByName("OBSERVACAO").AsString());
            while (!rtl::Trim(texto).empty()) {
                NovaLinha();
                Escreve(N.Linha, L.ColunaObservacao, rtl::Copy(texto, 1, 143));
                texto = rtl::Copy(texto, 144, rtl::Length(texto));
            }
        }
    }

    void FraseFrete(const std::string& uf) {
        const double frete = N.Numero("FRETE");
        double aliquota = 0;
        if (L.FraseFrete == LayoutContinuo::Frase::CifOuMS) {
            db::TQuery& f = BlocosVantor::AbreFrete(N);
            if (!f.IsEmpty()) aliquota = f.FieldByName("ALIQUOTA_ICMS").AsFloat();
        }
        if (L.FraseFrete == LayoutContinuo::Frase::Nenhuma || !(frete > 0)) return;
        NovaLinha();
        if (L.FraseFrete == LayoutContinuo::Frase::Cif || uf != "MS") {
            Escreve(N.Linha, 11, kFrase + rtl::FormatFloat("#,###,##0.00", frete));
            return;
        }
        Escreve(N.Linha, 11, "Base Cálculo FRETE:");
        Escreve(N.Linha, 30, AD(rtl::FormatFloat("#,###,##0.00", frete), 9));
        Escreve(N.Linha, 42, "Valor ICMS Frete:");
        Escreve(N.Linha, 58, AD(rtl::FormatFloat("##,##0.00", aliquota * frete / 100), 9));
        Escreve(N.Linha, 67, " Aliq:");
        Escreve(N.Linha, 74, rtl::FormatFloat("##0.00", aliquota));
    }

    void ImprimeNota(const std::string& uf) {
        const LayoutVantor& B = L.Base;
        ImpressaoNotaSaida::NumeraEReserva(N, B.MarcaNumeracao);
        ImprimeCabecalho();
        const bool suframa = BlocosVantor::SuframaValido(N);
        ImpressaoNotaSaida::RenumeraTitulos(N);
        if (L.Extenso.Linha) Extenso();
        BlocosVantor::Parcelas(N, B, B.LinhaParcelas);
        Itens(suframa);
        Observacoes();
        FraseFrete(uf);
        // The last page.
        BlocosVantor::ParametrosEFrete(N, B);
        ImpressaoComum::Imprime(N.RDprint, B.Totais, N.DaNota());
        BlocosVantor::Firma(N, B);
        BlocosVantor::Fiscal(N, B, suframa);
        BlocosVantor::Classificacoes(N, B);
        BlocosVantor::Motorista(N, B);
        ImpressaoComum::Imprime(N.RDprint, B.Canhoto, N.DaNota());
        ImpressaoNotaSaida::GravaImpressao(N);
    }
};

// The company of the screen's current note and that company's state.
std::pair<double, std::string> EmpresaEEstado(TF_Nota_Faturada& t) {
    std::unique_ptr<db::TQuery> q(ImpressaoComum::NovaQuery(nullptr, {" SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf",
                                                                       "   FROM korva_mat.nota_saida ns,",
                                                                       "        korva_fis.empresa e",
                                                                       "  WHERE ns.sequencial_nota_saida = :nota_saida",
                                                                       "   and  e.codigo_empresa = ns.codigo_empresa"}));
    q->ParamByName("nota_saida").SetAsFloat(BlocosVantor::NotaAtual(t));
    q->Open();
    if (q->IsEmpty()) return {0.0, std::string()};
    return {q->FieldByName("codigo_empresa").AsFloat(), q->FieldByName("uf").AsString()};
}

}  // namespace

void Imprime(const LayoutContinuo& L, TF_Nota_Faturada** F) {
    TF_Nota_Faturada& t = **F;
    // The screen's current note decides for the whole selection.
    const auto [empresa, uf] = L.FraseFrete == LayoutContinuo::Frase::CifOuMS
                                   ? EmpresaEEstado(t)
                                   : std::pair{BlocosVantor::EmpresaNotaAtual(t, "/*PRG#6197*/"), std::string()};
    BlocosVantor::EntregaPlanta(F, empresa);
    ImpressaoNotaSaida::ConfiguraPagina(*t.RDprint, L.Base.Pagina);
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorNota(t, *t.RDprint, [&](Nota& n) {
        Pagina p{n, L};
        p.ImprimeNota(uf);
    });
}

LayoutContinuo FormaContinua() {
    LayoutContinuo L;
    LayoutVantor& B = L.Base;
    B.Pagina = {88, 165, rdprint::Oito, rdprint::S20cpp, true};
    B.Marca = "/*PRG#7780*/";
    B.LargurasParcela = {0, 0, 10};
    B.Produtoras = BlocosVantor::ProdutorasVantor();
    B.LarguraObservacaoResumo = 22;
    B.LimiteClassificacoes = 0;
    B.LarguraMotorista = 80;
    B.Produto = Produto({2, 14, 61, 71, 79, 89, 100, 120, 140});
    B.ProdutoSemSuframa = {{0, 153, ImpressaoComum::Padrao, BlocosVantor::Aliquota()}};
    return L;
}

Tabela Cabecalho(const PosicoesCabecalho& P) {
    using namespace ImpressaoComum;
    return {
        {P.Marca.Linha, P.Marca.Coluna, Padrao, Fixo("XX")},
        {P.Numero.Linha, P.Numero.Coluna, Expandido, Numero("000000")},
        {P.NumeroCanhoto.Linha, P.NumeroCanhoto.Coluna, Expandido, Numero("000000")},
        {P.Natureza.Linha, P.Natureza.Coluna, P.FonteNatureza, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {P.Natureza.Linha, P.ColunaOperacao, Padrao, BlocosVantor::CodigoOperacao()},
        {P.Cliente, 3, Padrao, Campo("NOME_CLIENTE")},
        {P.Cliente, 104, Padrao, BlocosVantor::CGCCliente()},
        {P.Cliente, 150, Padrao, Campo("DATA_EMISSAO")},
        {P.Endereco, 3, Padrao, Campo("ENDERECO_CLIENTE")},
        {P.Endereco, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {P.Endereco, 119, Padrao, Campo("CEP_CLIENTE")},
        {P.Endereco, 150, Padrao, Campo("DATA_SAIDA")},
        {P.Cidade, 3, Padrao, Campo("CIDADE_CLIENTE")},
        {P.Cidade, P.ColunaFone, Padrao, Campo("FONE_CLIENTE")},
        {P.Cidade, P.ColunaUf, Padrao, Campo("UF_CLIENTE")},
        {P.Cidade, 103, Padrao, BlocosVantor::InscricaoCliente()},
        {P.Cidade, 150, Padrao, Campo("HORA_SAIDA")},
    };
}

void DefineTotais(LayoutContinuo& L, const PosicoesTotais& P) {
    using namespace ImpressaoComum;
    using BlocosVantor::Moeda;
    L.Totais = P;
    L.Base.Frete = {P.Frete, P.ColunasFrete[0]};
    L.Base.Seguro = {P.Frete, P.ColunasFrete[1]};
    const auto& v = P.ColunasValores;
    const auto& f = P.ColunasFrete;
    const auto& t = P.ColunasTransportador;
    const auto& e = P.ColunasEndereco;
    const auto& o = P.ColunasVolumes;
    L.Base.Totais = {
        {P.Valores, v[0], Padrao, Moeda("BASE_ICMS")},
        {P.Valores, v[1], Padrao, Moeda("IMPOSTO_ICMS")},
        {P.Valores, v[2], Padrao, Moeda("BASE_ICMS_SUBSTITUICAO")},
        {P.Valores, v[3], Padrao, Moeda("IMPOSTO_ICMS_SUBSTITUICAO")},
        {P.Valores, v[4], Padrao, Moeda("total_produtos")},
        {P.Frete, f[2], Padrao, Moeda("despesas_acessorias")},
        {P.Frete, f[3], Padrao, Moeda("VALOR_TOTAL_IPI")},
        {P.Frete, f[4], Padrao, Moeda("valor_total")},
        {P.Transportador, t[0], Padrao, Campo("razao_social_transportadora")},
        {P.Transportador, t[1], Padrao, Campo("tipo_frete")},
        {P.Transportador, t[2], Comp12, Campo("PLACA_VEICULO")},
        {P.Transportador, t[3], Padrao, Campo("cgc_transportadora")},
        {P.Endereco, e[0], Padrao, Campo("endereco_transportadora")},
        {P.Endereco, e[1], Padrao, Campo("cidade_transportadora")},
        {P.Endereco, e[2], Padrao, Campo("uf_transportadora")},
        {P.Endereco, e[3], Padrao, Campo("inscricao_estadual_transp")},
        {P.Volumes, o[0], Padrao, BlocosVantor::Volumes()},
        {P.Volumes, o[1], Padrao, Campo("especie_volumes")},
        {P.Volumes, o[2], Padrao, Campo("marca")},
        {P.Volumes, o[3], Padrao, ValorAD("peso_bruto", "###.00", 10)},
        {P.Volumes, o[4], Padrao, ValorAD("peso_liquido", "###.00", 10)},
        {P.Pedido.Linha, P.Pedido.Coluna, Padrao, BlocosVantor::Pedido()},
    };
}

Tabela Produto(const std::array<int, 9>& c) {
    using namespace ImpressaoComum;
    const Conteudo quantidade = ValorAD("QUANTIDADE", "00#.###", 8);
    return {
        {0, c[0], Padrao, BlocosVantor::CodigoProduto()},
        {0, c[1], Padrao, Campo("DESCRICAO", 40)},
        {0, c[2], Padrao, Se(NaoZero("QUANTIDADE"), quantidade)},
        {0, c[3], Padrao, Campo("CODIGO_CLASSIFICACAO", 5)},
        {0, c[4], Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, c[5], Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, c[6], Padrao,
         Escolhe(Nulo("CODIGO_UNIDADE_MEDIDA_FATURAM"), ValorAD("PESO_LIQUIDO", "#####.00", 10), quantidade)},
        {0, c[7], Padrao, ValorAD("VALOR_UNITARIO", kMascara, 10)},
        {0, c[8], Padrao, ValorAD("TOTAL_ITEM", kMascara, 10)},
    };
}

}  // namespace ContinuacaoVantor
