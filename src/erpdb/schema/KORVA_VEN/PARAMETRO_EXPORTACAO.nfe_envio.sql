-- Export observations of the NF-e: the RCDC mark and the container coverage.
ALTER TABLE KORVA_VEN.PARAMETRO_EXPORTACAO ADD (
  INCLUIR_RCDC                NUMBER(1),
  INCLUI_VALOR_CONTAINER_XML  NUMBER(1)
);
