-- Whether an order's discount is carried into its inbound note, and whether
-- settling a note's divergences asks for a permitted user's login.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  CONSIDERA_DESC_OC_NE           NUMBER(1),
  PERMITE_BAIXAR_DIVERGENCIA_NE  NUMBER(1)
);
