-- Loading-list assembly: who saw the list, its cost object and freight text,
-- the seal time and the release for expedition.
ALTER TABLE KORVA_VEN.ROMANEIO ADD (
  USUARIO_VISTO        VARCHAR2(30),
  CODIGO_OBJETO_CUSTO  VARCHAR2(30),
  FRETE                VARCHAR2(30),
  HORARIO_LACRE        DATE
);
