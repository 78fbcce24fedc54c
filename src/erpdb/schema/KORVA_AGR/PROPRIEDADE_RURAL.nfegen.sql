-- A farm as an NF-e recipient: its state registration and phone.
ALTER TABLE KORVA_AGR.PROPRIEDADE_RURAL ADD (
  INSCRICAO_ESTADUAL  VARCHAR2(20),
  FONE                VARCHAR2(20)
);
