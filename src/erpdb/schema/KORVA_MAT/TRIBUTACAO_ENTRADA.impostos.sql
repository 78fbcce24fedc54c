-- The inbound note's tax lines as its taxes tab keeps them: their key,
-- the ICMS reduction and computed tax, the corresponding ICMS rate of a
-- manual line, who made the line ("A" generated, "M" by hand), whether the
-- tax is shown on the note, its withholding code and whether the clerk
-- unlocked the value for typing.
ALTER TABLE KORVA_MAT.TRIBUTACAO_ENTRADA ADD (
  SEQUENCIAL_TRIBUTACAO_ENTRADA  NUMBER,
  REDUCAO_BASE_ICMS              NUMBER(7,4),
  IMPOSTO_CALCULADO              NUMBER(15,2),
  ID_TRIBUTACAO_BASE             NUMBER,
  ALIQUOTA_ICMS_CORRESP          NUMBER(7,4),
  ORIGEM                         VARCHAR2(1),
  DESTACADO                      NUMBER(1),
  ID_TIPO_RETENCAO_IRRF          NUMBER,
  LIBERADO_IMPOSTO_CREDITADO     NUMBER(1)
);
