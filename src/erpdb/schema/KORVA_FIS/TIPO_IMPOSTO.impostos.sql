-- What the inbound note's other taxes read of a tax type: withheld at
-- source, declared in the DIRF, its rate fixed ("F") or free and the fixed
-- rate, and whether its base accumulates beyond the note's total.
ALTER TABLE KORVA_FIS.TIPO_IMPOSTO ADD (
  RETENCAO_FONTE               NUMBER(1),
  INCLUIR_DIRF                 NUMBER(1),
  TIPO_ALIQUOTA_IMP_RETENCAO   VARCHAR2(1),
  ALIQUOTA_FIXA_IMP_RETENCAO   NUMBER(7,4),
  BASE_CALCULO_CUMULATIVA      NUMBER(1)
);
