-- The approval level a purchase order went through: a special one when
-- set, else the ordinary one.
ALTER TABLE KORVA_MAT.ORDEM_COMPRA ADD (
  SEQUENCIAL_ALCADA           NUMBER,
  SEQUENCIAL_ALCADA_ESPECIAL  NUMBER
);
