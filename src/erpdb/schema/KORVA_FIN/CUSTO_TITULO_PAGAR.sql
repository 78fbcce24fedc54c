-- The financial distribution of a payable title over commitments (or
-- accounts) and cost objects.
CREATE TABLE KORVA_FIN.CUSTO_TITULO_PAGAR (
  ID_CUSTO_TITULO_PAGAR    NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_TITULO_PAGAR  NUMBER NOT NULL,
  CODIGO_EMPENHO           NUMBER,
  CODIGO_OBJETO_CUSTO      NUMBER,
  VALOR                    NUMBER(15,2),
  ORIGEM                   VARCHAR2(1),
  OBSERVACAO               VARCHAR2(500),
  ID_HISTORICO             NUMBER
);
