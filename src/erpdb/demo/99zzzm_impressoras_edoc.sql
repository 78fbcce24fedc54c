-- The manager-server company's printers at the document-manager server,
-- offered by "Utilizar Gerenciador eDoc" (the first one stands for the
-- server's default printer).
UPDATE KORVA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'Impressora Padrão eDoc;FATURAMENTO-01;EXPEDICAO-02'
 WHERE CODIGO_EMPRESA = 9960001;
