-- What the inbound note's weight and the fuel items read of a product:
-- the individual and collective packaging weights and the blend index.
ALTER TABLE KORVA_VEN.PRODUTO ADD (
  EMBALAGEM_INDIVIDUAL  NUMBER(15,4),
  EMBALAGEM_COLETIVA    NUMBER(15,4),
  INDICE_MISTURA        NUMBER(9,4)
);
