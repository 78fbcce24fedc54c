-- Freight payments of a manifest: who is paid, cash or term, the contract
-- and the advance, and the bank account or payment institution (IPEF) with
-- its PIX key.
CREATE TABLE KORVA_FIS.MDFE_PAGAMENTO_FRETE (
  ID_MDFE_PAGAMENTO_FRETE         NUMBER NOT NULL PRIMARY KEY,
  ID_MDFE                         NUMBER NOT NULL,
  ID_RESPONSAVEL_PAGAMENTO        NUMBER,
  TIPO_PAGAMENTO                  NUMBER(1),
  CNPJ_EPEF                       VARCHAR2(18),
  CODIGO_BANCO                    NUMBER,
  AGENCIA                         VARCHAR2(10),
  DIGITO_AGENCIA                  VARCHAR2(2),
  CHAVE_PIX                       VARCHAR2(60),
  VALOR_CONTRATO                  NUMBER(15,2),
  VALOR_ADIANTAMENTO              NUMBER(15,2),
  TRANSPORTE_ALTO_DESEMPENHO      NUMBER(1),
  PERMITE_ANTECIPAR_ADIANTAMENTO  NUMBER(1),
  ANTECIPACAO_PARCELA             VARCHAR2(1)
);
