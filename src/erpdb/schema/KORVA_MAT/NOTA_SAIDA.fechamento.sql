-- The carrier that takes an invoice and the rural property it delivers to.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  SEQUENCIAL_TRANSPORTADORA  NUMBER,
  ID_PROPRIEDADE_RURAL       NUMBER
);
