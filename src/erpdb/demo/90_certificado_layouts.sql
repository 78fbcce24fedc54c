-- The certificate and guide layouts of company 1's print dialog: the Osmira
-- sanitary certificate and the Calvera transit guide.
UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_osmira',
  IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_calvera';
COMMIT;
