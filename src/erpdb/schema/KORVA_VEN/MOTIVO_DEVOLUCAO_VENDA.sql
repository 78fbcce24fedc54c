-- Reasons of returns and re-deliveries of sales.
CREATE TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (
  ID_MOTIVO_DEVOLUCAO_VENDA NUMBER NOT NULL PRIMARY KEY,
  CODIGO                    NUMBER,
  DESCRICAO                 VARCHAR2(100)
);
