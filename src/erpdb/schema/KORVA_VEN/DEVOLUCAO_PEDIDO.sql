-- Returns of goods: one row per return recorded on a billed order.
-- TIPO_DEVOLUCAO "D" return, "B" bonus, "R" rebilling, "O" abatement on
-- another sale, "Q" weight break.
CREATE TABLE KORVA_VEN.DEVOLUCAO_PEDIDO (
  ID_DEVOLUCAO_PEDIDO            NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO              NUMBER NOT NULL,
  SEQUENCIAL_NOTA_SAIDA          NUMBER,
  CODIGO_MOTIVO_DEVOLUCAO        NUMBER,
  TIPO_DEVOLUCAO                 VARCHAR2(1),
  SEQUENCIAL_PEDIDO_ABATIMENTO   NUMBER,
  DATA                           DATE,
  USUARIO                        VARCHAR2(30)
);
