-- An order item's unit and the amounts an inbound item generated from it
-- carries: freight, ICMS ST, IPI, discount and addition.
ALTER TABLE KORVA_MAT.ITEM_COMPRA ADD (
  CODIGO_UNIDADE_MEDIDA  VARCHAR2(6),
  FRETE                  NUMBER(15,2),
  VALOR_ICMS_ST          NUMBER(15,2),
  VALOR_IPI              NUMBER(15,2),
  DESCONTO_VALOR         NUMBER(15,2),
  ACRESCIMO_VALOR        NUMBER(15,2)
);
