-- Advances paid to suppliers, each through a payable title, and the
-- purchase order they were paid for.
CREATE TABLE KORVA_FIN.ADIANTAMENTO_FORNECEDOR (
  ID_ADIANTAMENTO_FORNECEDOR  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA              NUMBER,
  CODIGO_FORNECEDOR           NUMBER,
  SEQUENCIAL_TITULO_PAGAR     NUMBER,
  VALOR_ADIANTAMENTO          NUMBER(15,2),
  DATA_CRIACAO                DATE,
  USUARIO_CRIACAO             VARCHAR2(30),
  ANO_ORDEM_COMPRA            NUMBER,
  NUMERO_ORDEM_COMPRA         NUMBER
);
