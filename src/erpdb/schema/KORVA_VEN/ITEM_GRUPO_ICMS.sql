-- ICMS group lines by order category (their region is DESTINO), with the
-- SUFRAMA discount rate.
CREATE TABLE KORVA_VEN.ITEM_GRUPO_ICMS (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER NOT NULL,
  DESCONTO_SUFRAMA            NUMBER(7,4)
);
