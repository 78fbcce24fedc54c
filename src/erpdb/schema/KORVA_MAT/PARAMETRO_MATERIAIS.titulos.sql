-- Whether the DIFAL tax lines of an inbound note get payable titles, and
-- how the note's titles are numbered.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  GERAR_TITULO_PAGAR_DIFAL  NUMBER(1),
  COMPLEMENTO_TITULO        NUMBER(1)
);
