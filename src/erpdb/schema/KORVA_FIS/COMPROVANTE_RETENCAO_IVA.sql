-- VAT-retention receipts given to suppliers when their invoice is paid: the
-- amounts of the transaction, the VAT it included and what was retained at
-- the rates of 5 and 10 percent, in the currency of the index.
CREATE TABLE KORVA_FIS.COMPROVANTE_RETENCAO_IVA (
  ID_RELACIONAMENTO_RETENCAO_IVA  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA                  NUMBER NOT NULL,
  NUMERO_COMPROVANTE              VARCHAR2(20),
  CODIGO_FORNECEDOR               NUMBER,
  SEQUENCIAL_NOTA_ENTRADA         NUMBER,
  DATA_PAGAMENTO_NOTA             DATE,
  DATA_CRIACAO                    DATE,
  VALOR_TRANSACAO                 NUMBER(15,2),
  VALOR_IVA_INCLUIDO              NUMBER(15,2),
  VALOR_TOTAL                     NUMBER(15,2),
  VALOR_RETENCAO_5                NUMBER(15,2),
  VALOR_RETENCAO_10               NUMBER(15,2),
  CODIGO_INDICE                   NUMBER
);
