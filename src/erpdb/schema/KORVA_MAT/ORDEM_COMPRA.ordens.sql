-- What an inbound note takes over from its purchase orders: the order's
-- discounts, IPI and additions, and its number in the purchasing portal.
ALTER TABLE KORVA_MAT.ORDEM_COMPRA ADD (
  VALOR_DESCONTOS   NUMBER(15,2),
  IPI               NUMBER(15,2),
  VALOR_ACRESCIMOS  NUMBER(15,2),
  ID_INTEGRACAO     VARCHAR2(30)
);
