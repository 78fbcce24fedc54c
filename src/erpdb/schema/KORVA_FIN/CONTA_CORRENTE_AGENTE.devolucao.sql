-- "D" marks the commission a return of goods reversed.
ALTER TABLE KORVA_FIN.CONTA_CORRENTE_AGENTE ADD (
  TIPO_LIBERACAO  VARCHAR2(1)
);
