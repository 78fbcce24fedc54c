-- Whether the DIFAL tax lines of an inbound note get payable titles.
ALTER TABLE KORVA_MAT.PARAMETRO_MATERIAIS ADD (
  GERAR_TITULO_PAGAR_DIFAL  NUMBER(1)
);
