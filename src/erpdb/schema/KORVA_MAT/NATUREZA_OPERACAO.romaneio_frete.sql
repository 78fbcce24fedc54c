-- The nature's name and its direction ('S' outbound, 'E' inbound).
ALTER TABLE KORVA_MAT.NATUREZA_OPERACAO ADD (
  NOME      VARCHAR2(200),
  OPERACAO  VARCHAR2(1)
);
