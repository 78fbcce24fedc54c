-- Reasons of returns and re-deliveries of sales, by their code.
CREATE TABLE KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                     VARCHAR2(100)
);
