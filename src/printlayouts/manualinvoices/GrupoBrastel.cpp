#include "printlayouts/manualinvoices/GrupoBrastel.h"

#include <climits>
#include <memory>

#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace GrupoBrastel {

using namespace ImpressaoComum;
using ImpressaoNotaAvulsa::Nota;

namespace {

const std::string M = "###,###,##0.00";

std::string Com(const std::string& Marca, const std::string& Palavra) {
    return Marca.empty() ? Palavra : Palavra + " " + Marca;
}

Conteudo Trocado(Conteudo C) {
    return [c = std::move(C)](const Registro& r) { return U_Geral::TrocaCaracteresEspeciais(c(r)); };
}

// The state registration as the database formats it for the customer's
// person type and state.
Conteudo Inscricao(std::string Marca) {
    return [m = std::move(Marca)](const Registro& r) {
        std::unique_ptr<db::TQuery> q(NovaQuery(
            nullptr,
            {Com(m, "Select") + " korva.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "}));
        q->ParamByName("inscricao").SetAsString(r.Dados->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString());
        q->ParamByName("tipo_pessoa").SetAsString(r.Dados->FieldByName("TIPO_PESSOA").AsString());
        q->ParamByName("uf").SetAsString(r.Dados->FieldByName("UF_CLIENTE").AsString());
        q->Open();
        return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
    };
}

// The note's walk: the per-note state of the carry-over.
class Itens {
public:
    Itens(const Forma& F, Nota& n) : F_(F), n_(n) {}

    void Imprime() {
        std::unique_ptr<db::TQuery> itens = n_.Consulta(F_.SQLItens, "SEQ_NOTA");
        db::TQuery& q = *itens;
        for (q.First(); !q.Eof(); q.Next()) {
            const db::TField& o = q.FieldByName("OBSERVACAO");
            linhas_ += !o.IsNull() && rtl::Length(o.AsString()) > 55 ? 2 : 1;
            if (q.FieldByName("UTILIZA_LOTE_VALIDADE").AsString() == "S") e_.Lote = true;
        }
        Titulos();
        L_ = F_.LinhaItens;
        S_ = F_.LinhaServicos;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string tipo = F_.LinhaServicos ? q.FieldByName("TIPO").AsString() : "P";
            subtotal_ += q.FieldByName("VALOR_TOTAL").AsFloat();
            const bool produto = tipo == "P";
            if (produto) {
                ++contador_;
                e_.Produtos += q.FieldByName("VALOR_TOTAL").AsFloat();
                Produto(q);
            } else if (tipo == "S") {
                e_.Servicos += q.FieldByName("VALOR_TOTAL").AsFloat();
                Servico(q);
            }
            const db::TField& o = q.FieldByName("OBSERVACAO");
            if (!o.IsNull()) {
                if (produto) ++L_;
                Observacao(o.AsString());
            } else if (produto) {
                ++L_;
            } else {
                ++S_;
            }
            // A service's lines are its own, whatever its product's
            // observation: the next service must not print over them.
            if (tipo == "S" && !o.IsNull()) ++S_;
            Transporte();
        }
        Corpo();
        if (F_.Totais) F_.Totais(n_, e_);
        if (F_.Rodape) F_.Rodape(n_, e_);
        n_.Linha = 0;
        n_.Corpo = 0;
    }

private:
    void Escreve(int linha, int coluna, const std::string& texto, const rdprint::TFonte& estilo = {}) {
        n_.Escreve(linha, coluna, texto, estilo);
    }

    // The first four titles by due date, two columns of two.
    void Titulos() {
        if (!F_.LinhaTitulos) return;
        std::unique_ptr<db::TQuery> t = n_.Consulta(
            {Com(F_.Marca, " SELECT") + " T.SEQUENCIAL_TITULO_RECEBER,  T.NUMERO_TITULO,   T.DATA_VENCIMENTO,  T.VALOR",
             " FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T ",
             " WHERE T.SEQUENCIAL_TITULO_RECEBER  =  R.SEQUENCIAL_TITULO_RECEBER ",
             " AND   R.SEQUENCIAL_NOTA_SAIDA      = :SEQUENCIAL_NOTA_SAIDA ", " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO  "},
            "SEQUENCIAL_NOTA_SAIDA");
        for (int k = 0; !t->Eof() && k < 4; t->Next(), ++k) {
            const int linha = F_.LinhaTitulos + k % 2;
            const bool direita = k >= 2;
            Escreve(linha, direita ? 50 : 2, t->FieldByName("NUMERO_TITULO").AsString());
            Escreve(linha, direita ? 65 : 17, ImpressaoComum::TextoCampo(t->FieldByName("DATA_VENCIMENTO")));
            Escreve(linha, direita ? 78 : 31, CompletaEsquerda(Mascara(M, t->FieldByName("VALOR").AsFloat()), 15));
        }
    }

    void Produto(db::TQuery& q) {
        ImpressaoComum::Imprime(n_.RDprint, F_.Item, Registro{&q, n_.Numero}, L_);
        const std::string d = U_KORVA::JuntaLinhas(U_Geral::TrocaCaracteresEspeciais(q.FieldByName("DESCRICAO").AsString()));
        const int w = F_.LarguraDescricao;
        Escreve(L_, F_.ColunaDescricao, rtl::Copy(d, 1, w));
        for (int k = 1; k < 5 && rtl::Length(d) > k * w; ++k) {
            ++L_;
            ++contador_;
            ++linhas_;
            Transporte();
            Escreve(L_, F_.ColunaDescricao, rtl::Copy(d, k * w + 1, w));
        }
    }

    // Up to 68 characters as typed on one line; longer, folded, in three
    // lines of 68, 68 and the rest (up to 200), the last two even empty.
    void Servico(db::TQuery& q) {
        const std::string d = U_KORVA::JuntaLinhas(q.FieldByName("DESCRICAO").AsString());
        if (rtl::Length(d) <= 68) {
            Escreve(S_, 2, d);
            return;
        }
        const std::string t = U_Geral::TrocaCaracteresEspeciais(d);
        Escreve(S_, 2, rtl::Copy(t, 1, 68));
        Escreve(++S_, 2, rtl::Copy(t, 69, 68));
        Escreve(++S_, 2, rtl::Copy(t, 137, 200));
    }

    // The product's observation in comp17 from the product line: whole up
    // to 55 characters, else 55 and the next 100 on the line below.
    void Observacao(const std::string& texto) {
        const std::string o = F_.TrocaObservacao ? U_Geral::TrocaCaracteresEspeciais(texto) : texto;
        const bool longa = rtl::Length(o) > 55;
        for (const std::string& peca : longa ? std::vector<std::string>{rtl::Copy(o, 1, 55), rtl::Copy(o, 56, 100)}
                                             : std::vector<std::string>{o}) {
            ++contador_;
            Transporte();
            Escreve(L_, F_.ColunaObservacao, peca, Comp17);
            ++L_;
        }
    }

    // A full page, with more lines to the note than one page holds, carries
    // over; "DE TRANSPORTE" waits for a sum above 0.
    void Transporte() {
        const bool servicos = F_.LimiteServicos && S_ >= F_.LimiteServicos;
        if ((contador_ >= F_.Limite - continuado_ && linhas_ > F_.Limite) || servicos) {
            pendente_ = true;
            Escreve(L_, 28, "A TRANSPORTAR....    " + Mascara("##,###,##0.00", subtotal_));
            // The page breaks even past the pages the count foresaw: items
            // must never print over the closing blocks.
            ImpressaoComum::Imprime(n_.RDprint, F_.Asteriscos, n_.DaNota());
            if (F_.NumeroCanhoto.Linha) Escreve(F_.NumeroCanhoto.Linha, F_.NumeroCanhoto.Coluna, UltimosSeis(n_.Numero));
            n_.RDprint.Novapagina();
            if (F_.LinhaServicosContinuacao) S_ = F_.LinhaServicosContinuacao;
            ImpressaoComum::Imprime(n_.RDprint, n_.L.Cabecalho, n_.DaNota(), 0, !F_.CabecalhoCompleto);
            L_ = F_.LinhaItens;
            contador_ = 0;
        }
        if (pendente_ && subtotal_ > 0) {
            Escreve(L_, F_.ColunaDe, "DE TRANSPORTE ..... " + Mascara(M, subtotal_));
            continuado_ = 1;
            pendente_ = false;
            ++L_;
            if (F_.LinhaServicos) ++S_;
        }
    }

    // The body observation from its line: whole up to 90 characters, else
    // up to four pieces of 90.
    void Corpo() {
        const std::string t = U_KORVA::JuntaLinhas(n_.Dados.FieldByName("OBSERVACOES_CORPO").AsString());
        auto troca = [this](const std::string& p) { return F_.TrocaCorpo ? U_Geral::TrocaCaracteresEspeciais(p) : p; };
        if (rtl::Length(t) <= 90) {
            Escreve(F_.LinhaCorpo, F_.ColunaCorpo, troca(t));
            return;
        }
        for (int k = 0; k < 4 && rtl::Length(t) > 90 * k; ++k)
            Escreve(F_.LinhaCorpo + k, F_.ColunaCorpo, troca(rtl::Copy(t, 90 * k + 1, 90)));
    }

    const Forma& F_;
    Nota& n_;
    Estado e_;
    int L_ = 0, S_ = 0;
    int contador_ = 0, linhas_ = 0, continuado_ = 0;
    double subtotal_ = 0;
    bool pendente_ = false;
};

// After the page: a note not printed before is marked printed.
void Marca(const Forma& F, const Nota& n) {
    if (n.Dados.FieldByName("SITUACAO").AsString() == "I") return;
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {" BEGIN  ", " " + Com(F.Marca, "UPDATE") + " KORVA_MAT.NOTA_SAIDA  ",
                                                      "        SET SITUACAO = 'I' ",
                                                      "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; ",
                                                      " COMMIT;       ", " END;          "}));
    q->ParamByName("sequencial_nota_saida").SetAsFloat(n.Sequencial());
    q->ExecSQL();
}

}  // namespace

ImpressaoNotaAvulsa::OpcoesNotas Notas(const Forma& F) {
    ImpressaoNotaAvulsa::OpcoesNotas o;
    o.HoraSaida = false;
    o.ICMSST = ImpressaoNotaAvulsa::Substituicao::Nenhuma;
    o.Empresa = false;
    o.NomeComCodigo = false;
    o.Propriedade = "KORVA_AGR.PROPRIEDADE_RURAL";
    o.EnderecoPropriedade = F.EnderecoPropriedade;
    o.InscricaoPropriedade = "INSCRICAO_ESTADUAL";
    o.EntidadeDoCliente = true;
    o.Iss = F.ValorISS;
    return o;
}

std::vector<std::string> SQLItens(const std::string& Marca, const std::vector<std::string>& Juncoes,
                                  const std::string& Ordem, bool Tipo) {
    std::vector<std::string> s = {Com(Marca, " SELECT") + " ",
                                  "    NS.CODIGO_PRODUTO, ",
                                  "    NS.DESCRICAO,",
                                  "    DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,",
                                  "    NS.PESO, ",
                                  "    (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,",
                                  "    NS.VALOR_TOTAL,",
                                  "    NS.INSS,",
                                  "    NS.IRRF,",
                                  "    NS.IPI,",
                                  "    NS.ICMS, ",
                                  "    NS.CODIGO_SITUACAO_TRIBUTARIA, ",
                                  "    NS.CODIGO_UNIDADE_MEDIDA, ",
                                  "    P.OBSERVACAO, ",
                                  "    M.UTILIZA_LOTE_VALIDADE, "};
    if (Tipo) s.push_back("NS.TIPO, ");
    s.insert(s.end(), {"    L.DESCRICAO NOME_LINHA ", " FROM KORVA_MAT.ITEM_NOTA_SERVICO NS,", "      KORVA_VEN.PRODUTO P,",
                       "      KORVA_MAT.V_MATERIAL M,", "      KORVA_VEN.LINHA L", "WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"});
    s.insert(s.end(), Juncoes.begin(), Juncoes.end());
    s.push_back(Ordem);
    return s;
}

Tabela Cabecalho(const ColunasCabecalho& C, bool Continuacao) {
    const Paginas primeira = Continuacao ? Paginas::Primeira : Paginas::Todas;
    auto t = [&C](Conteudo c) { return C.Troca ? Trocado(std::move(c)) : c; };
    const int l = C.Topo;
    Tabela h;
    auto poe = [&h](int linha, int coluna, Conteudo c, Paginas onde = Paginas::Todas) {
        if (coluna) h.push_back({linha, coluna, Padrao, std::move(c), onde});
    };
    poe(l, C.XX, Fixo("XX"));
    if (Continuacao) poe(l, C.NumeroContinuacao, Numero("000000"), Paginas::Continuacao);
    poe(l + 5, C.Natureza, t(Campo("DESCRICAO_NATUREZA_OPERACAO", 25)), primeira);
    if (Continuacao)
        poe(l + 5, C.Natureza,
            Corta(Junta({Campo("CODIGO_NATUREZA_OPERACAO"), Fixo("-"), Campo("DESCRICAO_NATUREZA_OPERACAO")}), 25),
            Paginas::Continuacao);
    poe(l + 5, C.Operacao, Campo("CODIGO_NATUREZA_OPERACAO"));
    poe(l + 8, C.Nome, t(Campo("NOME_CLIENTE")));
    poe(l + 8, C.CGC, CGC("CGC_CLIENTE", "TIPO_PESSOA"));
    poe(l + 8, C.Emissao, Campo("DATA_EMISSAO"));
    poe(l + 10, C.Endereco, t(Campo("ENDERECO_CLIENTE")));
    poe(l + 10, C.Bairro, t(Campo("BAIRRO_CLIENTE")));
    poe(l + 10, C.CEP, Campo("CEP_CLIENTE"));
    poe(l + 10, C.Saida, Campo("DATA_SAIDA"));
    poe(l + 12, C.Cidade, t(Campo("CIDADE_CLIENTE")));
    poe(l + 12, C.Fone, Campo("FONE_CLIENTE"));
    poe(l + 12, C.UF, Campo("UF_CLIENTE"));
    return h;
}

Tabela Totais(int Linha, bool Produtos, const std::string& UltimaCaixa) {
    Tabela t = {
        {Linha, 8, Padrao, Valor("BASE_ICMS", M)},
        {Linha, 24, Padrao, Valor("IMPOSTO_ICMS", M)},
        {Linha, 50, Padrao, Fixo("0,00")},
        {Linha, 70, Padrao, Fixo("0,00")},
        {Linha + 2, 8, Padrao, Valor("FRETE", M)},
        {Linha + 2, 24, Padrao, Fixo("0,00")},
        {Linha + 2, 50, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {Linha + 2, 70, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {Linha + 2, 82, Padrao, Valor(UltimaCaixa, M)},
    };
    if (Produtos) t.push_back({Linha, 82, Padrao, Valor("TOTAL_PRODUTOS", M)});
    return t;
}

Tabela Transportadora(int Linha, bool Troca) {
    auto t = [Troca](Conteudo c) { return Troca ? Trocado(std::move(c)) : c; };
    return {
        {Linha, 4, Padrao, t(Campo("RAZAO_SOCIAL_TRANSPORTADORA"))},
        {Linha, 58, Padrao, Campo("TIPO_FRETE")},
        {Linha, 60, Padrao, Campo("PLACA_VEICULO")},
        {Linha, 75, Padrao, Campo("CGC_TRANSPORTADORA")},
        {Linha + 2, 4, Padrao, t(Campo("ENDERECO_TRANSPORTADORA"))},
        {Linha + 2, 48, Padrao, t(Campo("CIDADE_TRANSPORTADORA"))},
        {Linha + 2, 71, Padrao, Campo("UF_TRANSPORTADORA")},
        {Linha + 2, 75, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {Linha + 4, 10, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {Linha + 4, 20, Padrao, Campo("ESPECIE_VOLUMES")},
        {Linha + 4, 72, Padrao, Valor("PESO_BRUTO", "###.000")},
        {Linha + 4, 85, Padrao, Valor("PESO_LIQUIDO", "###.000")},
    };
}

Tabela LinhaItem() {
    return {
        {0, 1, Padrao, Se([](const Registro& r) { return !Nulo("CODIGO_PRODUTO")(r); }, ValorR("CODIGO_PRODUTO", "#####", 5))},
        {0, 48, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 52, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 53, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 65, Padrao, ValorR("VALOR_UNITARIO", "###,##0.0000", 8)},
        {0, 79, Padrao, ValorR("VALOR_TOTAL", M, 10)},
        {0, 94, Padrao, Valor("ICMS", "#0")},
    };
}

Tabela Asteriscos(int Linha) {
    using ImpressaoNotaAvulsa::Estrelas;
    Tabela t;
    Estrelas(t, Linha, {8, 24, 50, 70, 82}, 6);
    Estrelas(t, Linha + 2, {8, 24, 50, 70, 82}, 6);
    Estrelas(t, Linha + 5, {4}, 16);
    Estrelas(t, Linha + 5, {58, 75}, 3);
    Estrelas(t, Linha + 5, {60}, 8);
    Estrelas(t, Linha + 7, {4, 48}, 16);
    Estrelas(t, Linha + 7, {71}, 3);
    Estrelas(t, Linha + 7, {75}, 9);
    Estrelas(t, Linha + 9, {10}, 3);
    Estrelas(t, Linha + 9, {20}, 5);
    Estrelas(t, Linha + 9, {72, 85}, 7);
    return t;
}

void Adicionais(Nota& n, int Linha, int Coluna, int Curto, bool Troca) {
    const db::TField& f = n.Dados.FieldByName("OBSERVACOES_ADICIONAIS");
    if (f.IsNull()) return;
    const std::string t = U_KORVA::JuntaLinhas(f.AsString());
    auto troca = [Troca](const std::string& p) { return Troca ? U_Geral::TrocaCaracteresEspeciais(p) : p; };
    if (rtl::Length(t) <= Curto) {
        n.Escreve(Linha, Coluna, troca(t));
        return;
    }
    for (int k = 0; k < 4 && rtl::Length(t) > 42 * k; ++k)
        n.Escreve(Linha + k, Coluna, troca(rtl::Copy(t, 42 * k + 1, 42)), Comp12);
}

ImpressaoNotaAvulsa::Layout Monta(const Forma& F, Tabela TotaisDaNota) {
    ImpressaoNotaAvulsa::Layout L;
    L.Marca = F.Marca;
    L.Notas = Notas(F);
    // The numbering's write-back tags its updates and the titles' select,
    // not its BEGIN.
    L.Numeracao = [&F](const Nota& n) {
        static constexpr ImpressaoNotaAvulsa::LugaresDaMarca onde{.Inicio = false, .Nota = true, .Titulos = true,
                                                                  .Sequencia = true};
        if (F.Controlada) return ImpressaoNotaAvulsa::NumeracaoDoFormulario(n, F.Marca, onde);
        if (n.Dados.FieldByName("SITUACAO").AsString() == "I") return n.Dados.FieldByName("NOTA_SAIDA").AsFloat();
        return ImpressaoNotaAvulsa::NumeraComTrava(n, F.Marca, onde);
    };
    L.GravaDepois = false;
    L.Gravacao = [&F](const Nota& n) { Marca(F, n); };
    L.Linhas = 66;
    L.Colunas = 166;
    L.LPP.reset();
    L.Fonte = rdprint::S12cpp;
    L.AbortaSemSetup = true;
    // The first page's header; a carried page prints the continued one.
    ColunasCabecalho primeira = F.Cabecalho;
    L.Cabecalho = Cabecalho(primeira, !F.CabecalhoCompleto);
    L.Cabecalho.push_back({F.Cabecalho.Topo + 12, F.Cabecalho.Inscricao, Padrao, Inscricao(F.Marca),
                           F.CabecalhoCompleto ? Paginas::Todas : Paginas::Primeira});
    if (F.Cabecalho.Hora)
        L.Cabecalho.push_back({F.Cabecalho.Topo + 12, F.Cabecalho.Hora, Padrao,
                               [](const Registro&) { return rtl::TimeToStr(rtl::Now()); },
                               F.CabecalhoCompleto ? Paginas::Todas : Paginas::Primeira});
    L.Itens = [&F](Nota& n) { Itens(F, n).Imprime(); };
    L.AbreItens = false;
    L.PartesCorpo = 0;
    L.PartesIcms = 0;
    L.Limite = INT_MAX;  // the form has no item limit
    L.Totais = std::move(TotaisDaNota);
    return L;
}

}  // namespace GrupoBrastel
