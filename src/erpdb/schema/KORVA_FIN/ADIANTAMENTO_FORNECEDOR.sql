-- Advances paid to suppliers: the payable title that paid them and the
-- purchase order they were paid for.
CREATE TABLE KORVA_FIN.ADIANTAMENTO_FORNECEDOR (
  ID_ADIANTAMENTO_FORNECEDOR  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR     NUMBER,
  VALOR_ADIANTAMENTO          NUMBER(15,2),
  DATA_CRIACAO                DATE,
  ANO_ORDEM_COMPRA            NUMBER,
  NUMERO_ORDEM_COMPRA         NUMBER
);
