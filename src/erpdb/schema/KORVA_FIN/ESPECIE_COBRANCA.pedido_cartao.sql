-- The integration that serves a card species (TIPO_INTEGRACAO_API 1: the
-- card checkout) and the text template of its messages.
ALTER TABLE KORVA_FIN.ESPECIE_COBRANCA ADD (
  ID_INTEGRACAO_API              NUMBER,
  ID_AUTO_TEXTO_INTEGRACAO       NUMBER
);
